#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/splines/spline_path.h"
#include "game/characters/player/holle_overrider.h"
#include "game/characters/player/vertical_path_movement_overrider.h"
#include "game/common/openable_content.h"
#include "tests/game/characters/player_fixture.h"
#include "tests/game/common/fake_openable_content.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace player_testing;
constexpr int FLOOR_LAYER = 3;

// Content that opens when the test says so.
class Purchase : public engine::Component, public testing_support::FakeOpenableContent {};

// Level 1's floors: the ground floor (top at y = 0) and the upper floor (top at y = 4, on the
// floor layer) with the staircase between them, from (15, 0) to (19, 4), and the hole at x = -4.
class MovementOverridersTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Floor("ground", {3, -0.1f, 0.5f}, {36, 0.2f, 3});
    upper = Floor("upper", {7.5f, 3.85f, 0.5f}, {27, 0.3f, 3});
    upper->GetGameObject()->SetLayer(FLOOR_LAYER);
  }
  engine::BoxCollider* Zone(const char* name, Vector3 centre, Vector3 size) {
    engine::BoxCollider* zone = Floor(name, centre, size);
    zone->SetIsTrigger(true);
    return zone;
  }
  Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider* Staircase() {
    engine::BoxCollider* zone = Zone("stairs", {17, 2.5f, 0}, {6.4f, 5.6f, 2});
    auto* path = GameObject::Create("path")->AddComponent<engine::SplinePath>();
    path->SetPoints({{15, 0, 0}, {17, 2, 0}, {19, 4, 0}});
    GameObject* bottom = GameObject::Create("bottom");
    bottom->GetTransform().SetPosition({15, 0, 0});
    GameObject* top = GameObject::Create("top");
    top->GetTransform().SetPosition({19, 4, 0});
    purchase = GameObject::Create("purchase")->AddComponent<Purchase>();
    auto* stairs = zone->GetGameObject()->AddComponent<Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider>();
    stairs->Setup(path, bottom, top, purchase);
    spline = path;
    return stairs;
  }
  // Holds the stick for frames frames; false if a frame that carried the player along the path
  // left it off the spline's point at the path progress.
  bool Hold(Vector2 s, int frames, const Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider* stairs = nullptr) {
    stick->Hold(s);
    bool onSpline = true;
    for (int i = 0; i < frames; ++i) {
      const bool carried = stairs && stairs->IsOverrided();
      Step(DT);
      if (carried && stairs->IsOverrided() &&
          (Position() - spline->PointAtDistance(stairs->PathProgress())).Magnitude() > 1e-4f)
        onSpline = false;
    }
    return onSpline;
  }
  // Holds the stick until the player steps onto the staircase (at most a second).
  void HoldUntilOnPath(Vector2 s, const Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider* stairs) {
    stick->Hold(s);
    for (int i = 0; i < 60 && !stairs->IsOverrided(); ++i) Step(DT);
  }

  engine::BoxCollider* upper = nullptr;
  Purchase* purchase = nullptr;
  engine::SplinePath* spline = nullptr;
};

TEST_F(MovementOverridersTest, AStaircaseNotBoughtYetIsPlainFloor) {
  Staircase();
  MakePlayer({13.5f, 0, 0});
  Hold({0.5f, 1}, 60);
  EXPECT_GT(Position().x, 15.5f);
  EXPECT_NEAR(Position().y, 0, 0.05f);
  EXPECT_TRUE(controller->Enabled());
}

TEST_F(MovementOverridersTest, ABoughtStaircaseTakesThePlayerUpTheSplineAndReleasesItAtTheTop) {
  auto* stairs = Staircase();
  purchase->opened = true;
  MakePlayer({13.5f, 0, 0});
  Steps(5, DT);
  EXPECT_EQ(movement->CurrentOverrider(), stairs);
  EXPECT_EQ(stairs->DimensionToTarget(), 1);
  // Pushing up bends the walk toward the bottom end and steps onto the path there.
  HoldUntilOnPath({0, 1}, stairs);
  ASSERT_TRUE(stairs->IsOverrided());
  EXPECT_FALSE(controller->Enabled());
  EXPECT_NEAR(Position().x, 15, 0.2f);
  EXPECT_NEAR(Position().y, 0, 0.05f);
  // Carried along the spline, climbing at walking speed.
  const float before = stairs->PathProgress();
  EXPECT_TRUE(Hold({0, 1}, 30, stairs));
  EXPECT_NEAR(stairs->PathProgress() - before, SPEED * 30 * DT, 1e-3f);
  EXPECT_GT(Position().y, 1);
  // Sideways climbs too (the sign of 0 counts as up), to the top end and off it.
  EXPECT_TRUE(Hold({1, 0}, 60, stairs));
  EXPECT_FALSE(stairs->IsOverrided());
  EXPECT_TRUE(controller->Enabled());
  EXPECT_NEAR(Position().y, 4, 0.05f);
  // Off the path at the top, it walks on along the upper floor.
  Hold({1, 0}, 30);
  EXPECT_GT(Position().x, 19.5f);
  EXPECT_NEAR(Position().y, 4, 0.05f);
  EXPECT_FALSE(stairs->IsOverrided());
}

TEST_F(MovementOverridersTest, PushingDownAtTheTopTakesThePlayerDownAndOffAtTheBottom) {
  auto* stairs = Staircase();
  purchase->opened = true;
  MakePlayer({19.6f, 4, 0});
  Steps(5, DT);
  EXPECT_EQ(stairs->DimensionToTarget(), -1);
  EXPECT_NEAR(stairs->PathProgress(), spline->Length(), 1e-4f);
  // Standing on the top end without pushing down does not step on.
  Hold({0, 1}, 20);
  EXPECT_FALSE(stairs->IsOverrided());
  HoldUntilOnPath({0, -1}, stairs);
  ASSERT_TRUE(stairs->IsOverrided());
  EXPECT_NEAR(Position().x, 19, 0.2f);
  EXPECT_TRUE(Hold({0, -1}, 100, stairs));
  EXPECT_FALSE(stairs->IsOverrided());
  EXPECT_TRUE(controller->Enabled());
  EXPECT_NEAR(Position().y, 0, 0.05f);
  Hold({-1, 0}, 30);
  EXPECT_LT(Position().x, 14.5f);
  EXPECT_EQ(movement->CurrentOverrider(), nullptr);
}

// Come into the zone on the ground floor from beyond the top end (nearer the top then), the
// player walks to the bottom end and steps on there.
TEST_F(MovementOverridersTest, AStaircaseEnteredUnderItsTopIsClimbedFromItsBottom) {
  auto* stairs = Staircase();
  purchase->opened = true;
  MakePlayer({21, 0, 0});
  Hold({-1, 0}, 15);
  ASSERT_EQ(movement->CurrentOverrider(), stairs);
  while (Position().x > 15.3f) Hold({-1, 0}, 1);
  HoldUntilOnPath({0, 1}, stairs);
  ASSERT_TRUE(stairs->IsOverrided());
  EXPECT_NEAR(Position().x, 15, 0.2f);
  EXPECT_TRUE(Hold({0, 1}, 120, stairs));
  EXPECT_NEAR(Position().y, 4, 0.05f);
}

TEST_F(MovementOverridersTest, AHoleDropsThePlayerOncePerVisitAndTheFloorComesBackAfterASecond) {
  engine::BoxCollider* zone = Zone("hole", {-4, 4.5f, 0}, {1.6f, 2, 2});
  auto* hole = zone->GetGameObject()->AddComponent<Game::Scripts::Runtime::Characters::HolleOverrider>();
  hole->Setup(engine::LayerMask::Of(FLOOR_LAYER));
  MakePlayer({-4, 4, 0});
  Steps(10, DT);
  ASSERT_EQ(movement->CurrentOverrider(), hole);
  // Not far enough down: nothing.
  Hold({0, -0.5f}, 10);
  EXPECT_FALSE(hole->IsFalling());
  EXPECT_NEAR(Position().y, 4, 0.05f);
  Hold({0, -0.8f}, 1);
  EXPECT_TRUE(hole->IsFalling());
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(controller, upper));
  Hold({0, 0}, 50);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(controller, upper));
  Hold({0, 0}, 60);
  EXPECT_NEAR(Position().y, 0, 0.05f);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(controller, upper));
  // Out of the zone the hole is ready again.
  EXPECT_FALSE(hole->IsFalling());
  EXPECT_EQ(movement->CurrentOverrider(), nullptr);
}

}  // namespace
