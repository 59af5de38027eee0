#include "game/common/dimension_data.h"

#include <gtest/gtest.h>

namespace {
using engine::Vector3;
using Game::Scripts::Runtime::DimensionData;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(DimensionDataTest, ProjectsOntoThePlane) {
  struct Case {
    DimensionData plane;
    Vector3 position;
    Vector3 expected;
  };
  const Case cases[] = {
      // The default plane z = 0 keeps x and y.
      {{}, {1, 2, 0.3f}, {1, 2, 0}},
      // Without IgnoreY a horizontal normal still keeps y (the plane is vertical).
      {{{0, 5, 2}, {0, 0, 1}, false}, {1, 2, 0.3f}, {1, 2, 2}},
      // A tilted normal of length 2 moves along the normal only.
      {{{0, 0, 0}, {0, 2, 2}, false}, {0, 1, 1}, {0, 0, 0}},
      // A zero normal leaves the position as it is.
      {{{0, 0, 0}, {0, 0, 0}, true}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) ExpectNear(c.plane.GetProjectedPosition(c.position), c.expected);
}

TEST(DimensionDataTest, ProjectedDirectionSteersBackToThePlane) {
  DimensionData plane;
  ExpectNear(plane.GetProjectedDirection({1, 0, 0}, {0, 0, 0}), {1, 0, 0});
  // Off the plane at z = 0.3, moving right also drifts back toward z = 0.
  Vector3 d = plane.GetProjectedDirection({1, 0, 0}, {0, 0, 0.3f});
  EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-5f);
  EXPECT_GT(d.x, 0.9f);
  EXPECT_LT(d.z, 0.0f);
  // Nothing to steer: straight into the plane's normal while on it.
  ExpectNear(plane.GetProjectedDirection({0, 0, 1}, {0, 0, 0}), {0, 0, 0});
}

}  // namespace
