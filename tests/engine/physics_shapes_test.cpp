/*
 * Checks the shape geometry by itself, with no objects or physics steps. Shapes are built directly
 * in world space and passed to the overlap, contact and raycast functions. Most expected values
 * can be worked out by hand, and many cases lie just to either side of touching. A change in
 * tolerance or in the treatment of edges shows up here first as a flipped case.
 */
#include <gtest/gtest.h>

#include "engine/physics/shapes.h"

namespace {
using engine::Quaternion;
using engine::Vector3;
using engine::WorldShape;
namespace Geometry = engine::Geometry;

// Takes full sizes and halves them for WorldShape. Angles are in degrees, yaw about y and roll
// about z.
WorldShape Box(Vector3 c, Vector3 size, float yaw = 0, float roll = 0) {
  return WorldShape::Box(c, Quaternion::Euler(0, yaw, roll), size * 0.5f);
}
// Height is measured from tip to tip. The core segment reaches height / 2 - r each way from the
// centre, so height 2 and radius 0.5 give 0.5.
WorldShape Capsule(Vector3 c, float height, float r) {
  return WorldShape::Capsule(c, Vector3::Up() * (height * 0.5f - r), r);
}

TEST(PhysicsShapes, OverlapOfEveryShapePair) {
  struct Case {
    const char* name;
    WorldShape a, b;
    bool overlap;
  };
  const Case cases[] = {
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
      {"sphere near box corner, outside", WorldShape::Sphere({1.6f, 1.6f, 0}, 0.8f), Box({0, 0, 0}, {2, 2, 2}), false},
      {"sphere near box corner, inside", WorldShape::Sphere({1.5f, 1.5f, 0}, 0.8f), Box({0, 0, 0}, {2, 2, 2}), true},
      {"sphere inside box", WorldShape::Sphere({0, 0, 0}, 0.1f), Box({0, 0, 0}, {2, 2, 2}), true},
      {"sphere beside rotated box", WorldShape::Sphere({1.3f, 0, 0}, 0.1f), Box({0, 0, 0}, {2, 2, 2}, 45), true},
      {"capsule standing on box", Capsule({0, 2, 0}, 2, 0.5f), Box({0, 0.5f, 0}, {4, 1, 4}), true},
      {"capsule above box", Capsule({0, 2.1f, 0}, 2, 0.5f), Box({0, 0.5f, 0}, {4, 1, 4}), false},
      {"capsule side of box", Capsule({2.45f, 0, 0}, 2, 0.5f), Box({0, 0, 0}, {4, 1, 4}), true},
      {"capsules parallel apart", Capsule({0, 0, 0}, 2, 0.5f), Capsule({1.1f, 0.5f, 0}, 2, 0.5f), false},
      {"capsules parallel touching", Capsule({0, 0, 0}, 2, 0.5f), Capsule({0.99f, 0.5f, 0}, 2, 0.5f), true},
      {"capsule end to sphere", Capsule({0, 0, 0}, 2, 0.5f), WorldShape::Sphere({0, 1.45f, 0}, 0.5f), true},
      {"boxes face to face", Box({0, 0, 0}, {2, 2, 2}), Box({2, 0, 0}, {2, 2, 2}), true},
      {"boxes apart", Box({0, 0, 0}, {2, 2, 2}), Box({2.1f, 0, 0}, {2, 2, 2}), false},
      // Bounds overlap, but a 45 degree box keeps its edge away from the corner.
      {"rotated box near corner", Box({0, 0, 0}, {2, 2, 2}), Box({2.2f, 2.2f, 0}, {2, 2, 2}, 0, 45), false},
      {"rotated box edge into face", Box({0, 0, 0}, {2, 2, 2}), Box({2.3f, 0, 0}, {2, 2, 2}, 0, 45), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Geometry::Overlap(c.a, c.b), c.overlap) << c.name;
    // The result must not depend on which shape is passed first.
    EXPECT_EQ(Geometry::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(PhysicsShapes, ContactPushesRoundShapesOutAlongTheNearestFace) {
  // Core inside the box near its top: out through the top.
  auto c = Geometry::Contact(WorldShape::Sphere({0, 0.9f, 0}, 0.5f), Box({0, 0, 0}, {4, 2, 4}));
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
  // The centre is 0.1 below the top face, and the sphere reaches 0.5 further: -(0.1 + 0.5) = -0.6.
  // Negative separation means penetration.
  EXPECT_NEAR(c.separation, -0.6f, 1e-5f);
  // Outside: normal from the closest point, gap to the surface.
  c = Geometry::Contact(WorldShape::Sphere({3, 0, 0}, 0.5f), Box({0, 0, 0}, {4, 2, 4}));
  EXPECT_NEAR(c.normal.x, 1.0f, 1e-5f);
  // The centre is 1 away from the face at x = 2; less the radius of 0.5, that leaves a gap of 0.5.
  EXPECT_NEAR(c.separation, 0.5f, 1e-5f);
}

TEST(PhysicsShapes, RaycastEntryDistanceAndNormal) {
  struct Case {
    const char* name;
    WorldShape shape;
    Vector3 origin, direction;
    float maxDistance;
    bool hit;
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {"sphere head on", WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 10, true, 4, {0, 0, -1}},
      {"sphere out of reach", WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
      {"sphere behind", WorldShape::Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
      {"from inside sphere", WorldShape::Sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, 10, false, 0, {}},
      {"box top from above", Box({0, 0, 0}, {4, 2, 4}), {1, 5, 1}, {0, -1, 0}, 10, true, 4, {0, 1, 0}},
      {"rotated box face", Box({0, 0, 0}, {2, 2, 2}, 45), {-5, 0, 0}, {1, 0, 0}, 10, true, 5 - 1.41421356f, {}},
      {"box missed beside", Box({0, 0, 0}, {2, 2, 2}), {1.5f, 5, 0}, {0, -1, 0}, 10, false, 0, {}},
      {"capsule side", Capsule({0, 0, 0}, 3, 0.5f), {-5, 0.5f, 0}, {1, 0, 0}, 10, true, 4.5f, {-1, 0, 0}},
      {"capsule cap from above", Capsule({0, 0, 0}, 3, 0.5f), {0, 5, 0}, {0, -1, 0}, 10, true, 3.5f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    float distance = -1;
    Vector3 normal;
    bool hit = Geometry::Raycast(c.shape, c.origin, c.direction, c.maxDistance, distance, normal);
    ASSERT_EQ(hit, c.hit) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
    // A zero normal in the table means that the normal is not checked.
    if (c.normal != Vector3{}) {
      EXPECT_NEAR(Vector3::Distance(normal, c.normal), 0, 1e-4f) << c.name;
    }
  }
}

}  // namespace
