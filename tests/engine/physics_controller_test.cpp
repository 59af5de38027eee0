#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/physics.h"
#include "tests/engine/physics_fixture.h"

namespace {
using engine::Vector3;

// A floor whose top is y = 0 and a wall whose left face is x = 2.
class CharacterControllerTest : public physics_testing::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    wall = Box("wall", {2.5f, 2, 0}, {1, 4, 20});
    controller = Object("player", {0, 1.2f, 0})->AddComponent<engine::CharacterController>();
  }

 public:
  using PhysicsTest::Box;
  Vector3 Position() const { return controller->GetTransform().Position(); }
  void Moves(int n, Vector3 delta) {
    for (int i = 0; i < n; ++i) controller->Move(delta);
  }

  engine::BoxCollider* floor = nullptr;
  engine::BoxCollider* wall = nullptr;
  engine::CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndIsGroundedThere) {
  EXPECT_FALSE(controller->IsGrounded());
  controller->Move({0, -0.1f, 0});
  EXPECT_FALSE(controller->IsGrounded());
  Moves(5, {0, -0.1f, 0});
  EXPECT_TRUE(controller->IsGrounded());
  EXPECT_NEAR(Position().y, 1.0f, 1e-3f);  // the capsule's bottom on the floor's top
  controller->Move({0.1f, 0, 0});           // standing still vertically stays grounded
  EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Moves(3, {0, -0.2f, 0});
  Moves(20, {0.3f, -0.05f, 0.3f});
  EXPECT_NEAR(Position().x, 1.5f, 1e-3f);  // the wall's face minus the radius
  EXPECT_NEAR(Position().z, 6.0f, 1e-3f);  // along the wall, unhindered
  EXPECT_NEAR(Position().y, 1.0f, 1e-3f);
  EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, LongMovesDoNotTunnelThroughThinWalls) {
  Moves(3, {0, -0.2f, 0});
  controller->Move({6, 0, 0});
  EXPECT_NEAR(Position().x, 1.5f, 1e-3f);
}

TEST_F(CharacterControllerTest, PassesThroughWhatDoesNotBlockIt) {
  struct Case {
    const char* name;
    void (*setUp)(CharacterControllerTest&);
  };
  const Case cases[] = {
      {"floor is a trigger", [](CharacterControllerTest& t) { t.floor->SetIsTrigger(true); }},
      {"pair ignored", [](CharacterControllerTest& t) { engine::Physics::IgnoreCollision(t.controller, t.floor); }},
      {"layers ignored",
       [](CharacterControllerTest& t) {
         t.floor->GetGameObject()->SetLayer(8);
         engine::Physics::IgnoreLayerCollision(0, 8);
       }},
      {"floor is a child of the player",
       [](CharacterControllerTest& t) { t.floor->GetGameObject()->SetParent(t.controller->GetGameObject()); }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    c.setUp(*this);
    Moves(10, {0, -0.5f, 0});
    EXPECT_LT(Position().y, -1.0f) << c.name;
    EXPECT_FALSE(controller->IsGrounded()) << c.name;
  }
}

// With a drop limit of 0.5 the capsule keeps its centre over a floor at most that far below its
// bottom: 50 moves of 0.3 left and 0.2 down (a walk with gravity) from x = 0 on the floor, whose
// end is at x = -10. A capsule that is not stopped walks the whole way, to x = -15.
TEST_F(CharacterControllerTest, ADropLimitStopsTheWalkWhereTheFloorEnds) {
  struct Case {
    const char* name;
    void (*setUp)(CharacterControllerTest&);
    bool stopsAtTheEdge;
    std::optional<float> y;  // the centre's height at the end; none: it fell below the floor's top
    bool grounded;
  };
  const Case cases[] = {
      {"the floor ends", [](CharacterControllerTest&) {}, true, 1, true},
      {"in one long move",
       [](CharacterControllerTest& t) {
         t.controller->Move({-30, 0, 0});
         t.Moves(2, {0, -0.2f, 0});
       },
       true, 1, true},
      {"a lower floor within the limit",
       [](CharacterControllerTest& t) {
         t.Box("step", {-15, -0.9f, 0}, {10, 1, 20});
       },
       false, 0.6f, true},
      {"a lower floor beyond the limit",
       [](CharacterControllerTest& t) {
         t.Box("drop", {-15, -1.1f, 0}, {10, 1, 20});
       },
       true, 1, true},
      {"no limit", [](CharacterControllerTest& t) { t.controller->SetDropLimit(-1); }, false, std::nullopt, false},
      {"the floor is ignored, a lower one far below",
       [](CharacterControllerTest& t) {
         t.Box("basement", {0, -20.5f, 0}, {60, 1, 60});
         engine::Physics::IgnoreCollision(t.controller, t.floor);
       },
       false, -9, false},
      {"starting in the air",
       [](CharacterControllerTest& t) {
         t.controller->GetTransform().SetPosition({0, 21, 0});
       },
       false, 11, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    controller->SetDropLimit(0.5f);
    Moves(3, {0, -0.2f, 0});
    c.setUp(*this);
    Moves(50, {-0.3f, -0.2f, 0});
    if (c.stopsAtTheEdge)
      EXPECT_NEAR(Position().x, -10, 2e-3f) << c.name;
    else
      EXPECT_NEAR(Position().x, -15, 0.05f) << c.name;
    if (c.y)
      EXPECT_NEAR(Position().y, *c.y, 2e-3f) << c.name;
    else
      EXPECT_LT(Position().y, 0) << c.name;
    EXPECT_EQ(controller->IsGrounded(), c.grounded) << c.name;
  }
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
  controller->SetEnabled(false);
  controller->Move({0, -5, 0});
  EXPECT_EQ(Position(), (Vector3{0, 1.2f, 0}));
}

}  // namespace
