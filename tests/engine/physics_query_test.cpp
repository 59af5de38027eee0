/*
 * Checks the raycast and overlap queries against a fixed column of three boxes. Filters by layer
 * mask, trigger handling and distance decide which box answers. Other tests move or deactivate a
 * box and query again without a physics step, so the queries must work from current object state.
 * The last test separates misuse that throws from input that simply finds nothing.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics_fixture.h"

namespace {
using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vector3;

class PhysicsQueryTest : public physics_testing::PhysicsTest {
 protected:
  // The zone spans y 5 to 7, the shelf 3.5 to 4.5, and the ground's top is at 0. A ray down from y
  // = 10 therefore meets them at distances 3, 5.5 and 10.
  void SetUp() override {
    PhysicsTest::SetUp();
    // Down a column from y = 10: a trigger at y 6, a box on layer 2 at y 4, the ground at y 0.
    zone = Box("zone", {0, 6, 0}, {2, 2, 2}, true);
    shelf = Box("shelf", {0, 4, 0}, {2, 1, 2});
    shelf->GetGameObject()->SetLayer(2);
    ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  }
  engine::BoxCollider* zone = nullptr;
  engine::BoxCollider* shelf = nullptr;
  engine::BoxCollider* ground = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestPassingCollider) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {"everything", Physics::ALL_LAYERS, QueryTriggers::Collide, 20, "zone", 3},
      {"triggers ignored", Physics::ALL_LAYERS, QueryTriggers::Ignore, 20, "shelf", 5.5f},
      {"layer 2 masked out", ~(1u << 2), QueryTriggers::Ignore, 20, "ground", 10},
      {"too short", Physics::ALL_LAYERS, QueryTriggers::Ignore, 5, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool found = Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr) << c.name;
    // On a miss there is no collider to read.
    if (!found) continue;
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.expected) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.name;
  }
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesMadeSinceTheLastStep) {
  PhysicsStep();
  // The shelf now spans 7.5 to 8.5, so its top is 1.5 below the origin. No step runs before the
  // query.
  shelf->GetTransform().SetPosition({0, 8, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, Physics::ALL_LAYERS, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, shelf);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersInRegistrationOrder) {
  std::vector<engine::Collider*> found{ground};  // cleared by the query
  // The sphere covers y 3.8 to 6.2, which reaches the zone and the shelf but not the ground. The
  // zone comes first because SetUp creates it first.
  EXPECT_EQ(Physics::OverlapSphere({0, 5, 0}, 1.2f, found), 2);
  EXPECT_EQ(found, (std::vector<engine::Collider*>{zone, shelf}));
  EXPECT_EQ(Physics::OverlapSphere({0, 5, 0}, 1.2f, found, Physics::ALL_LAYERS, QueryTriggers::Ignore), 1);
  EXPECT_EQ(found, (std::vector<engine::Collider*>{shelf}));
  EXPECT_EQ(Physics::OverlapSphere({0, 5, 0}, 1.2f, found, 1u << 2), 1);
  // This sphere covers y 1.5 to 2.5, the empty space between ground and shelf.
  EXPECT_EQ(Physics::OverlapSphere({0, 2, 0}, 0.5f, found), 0);
  // Deactivation removes the shelf from queries at once, leaving only the zone.
  shelf->GetGameObject()->SetActive(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 5, 0}, 1.2f, found), 1);
}

TEST_F(PhysicsQueryTest, MisuseIsReported) {
  EXPECT_THROW(Physics::IgnoreCollision(zone, nullptr), engine::ArgumentException);
  // Layers are bits of a 32-bit mask, so 31 is the highest.
  EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), engine::ArgumentOutOfRangeException);
  RaycastHit hit;
  // A zero direction counts as a miss and does not throw.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::Zero(), hit, 20));
}

}  // namespace
