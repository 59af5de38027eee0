/*
 * Checks a Catmull-Rom curve by itself and then as a component on a scene object. Positions are
 * asked for by the share of the arc length travelled, so equal steps cover equal distances however
 * unevenly the points lie. Open curves clamp outside 0 to 1 and closed ones wrap. SplinePath keeps
 * its points in local space and answers in world space, so the object's position and scale enter
 * its results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/splines/catmull_rom_spline.h"
#include "engine/splines/spline_path.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::CatmullRomSpline;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
  // Compares by distance, so a single tolerance covers all three axes, and prints the actual point
  // on failure.
  EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(CatmullRomSpline, CollinearPointsMakeAStraightEvenlyParameterisedPath) {
  CatmullRomSpline line({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, false);
  EXPECT_NEAR(line.Length(), 4.0f, 1e-3f);
  // By arc length, not by segment: a quarter of the way is x = 1 although segments differ.
  ExpectNear(line.PointAtNormalizedDistance(0.25f), {1, 0, 0}, 2e-3f, "quarter");
  // Three quarters of the length 4 is x = 3, inside the second, longer segment.
  ExpectNear(line.PointAtNormalizedDistance(0.75f), {3, 0, 0}, 2e-3f, "three quarters");
  ExpectNear(line.TangentAtNormalizedDistance(0.6f), {1, 0, 0}, 1e-4f, "tangent");
}

TEST(CatmullRomSpline, OpenPathsRunFromFirstToLastPointAndClampOutside) {
  CatmullRomSpline stairs({{0, 0, 0}, {2, 1, 0}, {4, 3, 0}, {6, 4, 0}}, false);
  struct Case {
    float t;
    Vector3 expected;
  };
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {6, 4, 0}}, Case{-0.5f, {0, 0, 0}}, Case{1.5f, {6, 4, 0}}})
    ExpectNear(stairs.PointAtNormalizedDistance(c.t), c.expected, 1e-4f, "end");
  // The curve passes through the inner points, and distances grow along it.
  ExpectNear(stairs.Evaluate(1, 0), {2, 1, 0}, 1e-5f, "inner point");
  // Starts below the first x of 0 so that the first comparison holds as well.
  float previousX = -1;
  for (int i = 0; i <= 20; ++i) {
    float x = stairs.PointAtNormalizedDistance(i / 20.0f).x;
    EXPECT_GT(x, previousX);
    previousX = x;
  }
  // The points do not lie on one line, so the curve must be longer than the straight distance of
  // about 7.21.
  EXPECT_GT(stairs.Length(), Vector3::Distance({0, 0, 0}, {6, 4, 0}));
}

TEST(CatmullRomSpline, ClosedPathsWrapAround) {
  CatmullRomSpline loop({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, true);
  // Closing adds a segment from the last point back to the first: four points give four segments,
  // where an open path would have three.
  EXPECT_EQ(loop.SegmentCount(), 4);
  // Between the square through the points and their circle.
  EXPECT_GT(loop.Length(), 4 * std::sqrt(2.0f));
  // The bounds are about 5.66 and 6.28.
  EXPECT_LT(loop.Length(), 2 * engine::Mathf::PI);
  ExpectNear(loop.PointAtNormalizedDistance(1.0f), {1, 0, 0}, 1e-4f, "full turn");
  ExpectNear(loop.PointAtNormalizedDistance(1.25f), loop.PointAtNormalizedDistance(0.25f), 1e-4f, "wrapped");
  ExpectNear(loop.PointAtNormalizedDistance(0.5f), {-1, 0, 0}, 1e-3f, "half");
  // The tangent at a point follows the line between its neighbours, here from (0, -1, 0) to (0, 1,
  // 0), hence +y.
  ExpectNear(loop.TangentAtNormalizedDistance(0.0f), {0, 1, 0}, 1e-3f, "tangent at start");
}

TEST(CatmullRomSpline, DegeneratePaths) {
  CatmullRomSpline none;
  EXPECT_EQ(none.Length(), 0.0f);
  EXPECT_EQ(none.PointAtNormalizedDistance(0.5f), Vector3::Zero());
  CatmullRomSpline one({{2, 3, 4}}, false);
  EXPECT_EQ(one.Length(), 0.0f);
  EXPECT_EQ(one.PointAtNormalizedDistance(0.7f), (Vector3{2, 3, 4}));
  EXPECT_EQ(one.TangentAtNormalizedDistance(0.7f), Vector3::Zero());
  // Equal points make a curve of length zero, where a share of the length says nothing about the
  // position. The answer must still be the point and not NaN.
  CatmullRomSpline same({{1, 1, 1}, {1, 1, 1}}, false);
  EXPECT_EQ(same.PointAtNormalizedDistance(0.5f), (Vector3{1, 1, 1}));
}

class SplinePathTest : public testing_support::DriverTest {};

TEST_F(SplinePathTest, LoadsFromContentAndAnswersInWorldSpace) {
  engine::AssetStore::LoadTexts({{"stairs.json", R"({"scene": {"name": "Stairs", "objects": [
      {"name": "stairs", "position": [10, 0, 0], "scale": [2, 2, 2], "components": [
        {"type": "SplinePath", "fields": {"points": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "closed": false}}]}]}})"}});
  engine::SceneLoader::Load("Stairs");
  auto* path = engine::SceneLoader::ActiveScene().RootObjects().front()->GetComponent<engine::SplinePath>();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Points().size(), 3u);
  // The local length of 2 is doubled by the object's scale.
  EXPECT_NEAR(path->Length(), 4.0f, 1e-3f);
  // A world distance of 1 is 0.5 in local space, which lands at 10 + 2 * 0.5 = 11. The end is at
  // 10 + 2 * 2 = 14.
  ExpectNear(path->PointAtDistance(1.0f), {11, 0, 0}, 2e-3f, "world distance");
  ExpectNear(path->PointAtNormalizedDistance(1.0f), {14, 0, 0}, 1e-4f, "end");
  // Moving the object moves the path.
  path->GetTransform().SetPosition({0, 5, 0});
  ExpectNear(path->PointAtNormalizedDistance(0.0f), {0, 5, 0}, 1e-4f, "moved");
  path->SetPoints({{0, 0, 0}, {0, 1, 0}});
  // New points must replace the measured length too: 1 in local space, 2 after scaling.
  EXPECT_NEAR(path->Length(), 2.0f, 1e-3f);
}

TEST_F(SplinePathTest, BadPointsAreNamedInTheError) {
  try {
    // The point has two numbers instead of three. The message has to name both the file and the
    // field, so that the entry can be found in the content.
    engine::AssetStore::LoadTexts({{"bad.json", R"({"scene": {"name": "Bad", "objects": [
        {"name": "stairs", "components": [{"type": "SplinePath", "fields": {"points": [[0, 0]]}}]}]}})"}});
    // Reached only if loading did not throw.
    FAIL() << "expected an error";
  } catch (const engine::ContentException& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("points"), std::string::npos) << e.what();
  }
}

}  // namespace
