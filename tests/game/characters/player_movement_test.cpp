/*
 * Steps a simulated player, and the camera parts that depend on it, at 60 frames a second and
 * checks positions and state against hand-worked numbers. Most tests first let the player settle
 * on a floor, then hold a stick value, step, and read the movement component, the transform or a
 * rig. The stick keeps its value until the next Hold, so a later phase starts with the earlier
 * input and position. Walking speed is 4 units a second, about 0.067 a frame, which sets the frame
 * counts and distances used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/characters/camera/camera_follower.h"
#include "game/characters/camera/look_at_camera.h"
#include "game/characters/player/dimension_overrider.h"
#include "game/common/character_feedback.h"
#include "tests/game/characters/player_fixture.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace player_testing;

class PlayerMovementTest : public PlayerTest {
 protected:
  // A player standing still on a long floor (top at y = 0) until grounded.
  void StandOnFloor(Vector3 feet = {0, 0, 0}) {
    // The box is 1 high and centred at y = -0.5, which puts its top at 0; it spans x from -30 to
    // 30, more than any walk here covers.
    Floor("floor", {0, -0.5f, 0}, {60, 1, 4});
    MakePlayer(feet);
    // Half a second lets gravity and the ground check settle, so measurements that follow don't
    // include a landing.
    Steps(30, DT);
    ASSERT_TRUE(movement->IsOnGround());
  }
};

// Diagonal input (0.5, 0.5) has length 0.7071, so the walk is 4 * 0.7071 = 2.83 units a second
// along x; the y part adds speed but no direction.
TEST_F(PlayerMovementTest, OnlyTheStickSignSteersAndItsLengthSetsTheSpeed) {
  StandOnFloor();
  struct Case {
    Vector2 stick;
    float expectedVx;  // units per second
    float animation;
  } cases[] = {
      {{0, 1}, 0, 1},                                 // straight up: no walk, but animates
      {{0.5f, 0.5f}, SPEED * 0.70710678f, 0.70710678f},  // right at the stick's length
      {{-1, 0}, -SPEED, 1},
      {{0.000001f, -1}, 0, 1},                         // below the sign threshold
  };
  // The cases share one player and run on from each other, so each measures the distance from its
  // own start. The 60 frames make one second, which lets the distance be compared directly with a
  // speed.
  for (const Case& c : cases) {
    stick->Hold(c.stick);
    Vector3 before = Position();
    Steps(60, DT);
    Vector3 after = Position();
    EXPECT_NEAR(after.x - before.x, c.expectedVx, 1e-3) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.z, 0, 1e-5);
    EXPECT_NEAR(movement->AnimationMovementValue(), c.animation, 1e-5);
  }
  // Letting go sets the animation value to 0 once the player has moved.
  stick->Hold({0, 0});
  Step(DT);
  // Movement still reads true in the frame of release, although the animation value is already 0.
  EXPECT_TRUE(movement->IsMovement());
  EXPECT_EQ(movement->AnimationMovementValue(), 0);
}

TEST_F(PlayerMovementTest, APlayerOffItsPlaneDriftsBackWhileWalking) {
  StandOnFloor({0, 0, 0.3f});
  stick->Hold({1, 0});
  float z = Position().z;
  for (int frame = 0; frame < 120; ++frame) {
    Step(DT);
    // The tolerance lets z stay put once the correction becomes too small to register; the next
    // check rules out overshooting the plane.
    EXPECT_LT(Position().z, z + 1e-6f);
    EXPECT_GE(Position().z, 0);
    z = Position().z;
  }
  EXPECT_LT(z, 0.05f);
}

TEST_F(PlayerMovementTest, GravityApproachesGInAFifthOfASecondAndIsClamped) {
  MakePlayer({0, 20, 0});  // nothing below
  Step(DT);
  // One frame covers (1/60) / 0.2 = 1/12 of the way from 0 to -9.81, which is -0.8175.
  EXPECT_NEAR(movement->CurrentGravity(), -0.8175f, 1e-5);
  float previous = movement->CurrentGravity();
  for (int frame = 0; frame < 600; ++frame) {
    Step(DT);
    EXPECT_LE(movement->CurrentGravity(), previous);
    EXPECT_GE(movement->CurrentGravity(), -9.81f);
    previous = movement->CurrentGravity();
  }
  EXPECT_NEAR(previous, -9.81f, 1e-3);
  // Large frames clamp instead of overshooting.
  MakePlayer({5, 20, 0});
  // MakePlayer has repointed the fixture's members, so this reads the second player, whose gravity
  // starts afresh. The step would cover 0.5 / 0.2 = 2.5 times the way; limited to 1 it lands
  // exactly on -9.81.
  Step(0.5f);
  EXPECT_EQ(movement->CurrentGravity(), -9.81f);
}

TEST_F(PlayerMovementTest, TheVisualTurnsTowardTheWalkAndADisabledControllerHoldsStill) {
  StandOnFloor();
  stick->Hold({-1, 0});
  Steps(60, DT);
  Vector3 forward = visual->GetTransform().Forward();
  EXPECT_NEAR(forward.x, -1, 1e-3);
  controller->SetEnabled(false);
  Vector3 before = Position();
  Steps(10, DT);
  // The stick is still held left, so exact equality shows that the disabled controller stops the
  // walk, not a lack of input.
  EXPECT_EQ(Position(), before);
}

// Records what a feedback zone hears.
class FeedbackProbe : public engine::Component, public Game::Scripts::Runtime::ICharacterFeedback {
 public:
  // Entries keep their order of arrival, so a repeated or swapped call shows up in the comparison.
  std::vector<std::string> heard;
  void OnCharacterEnter(Game::Scripts::Runtime::Character* c) override { heard.push_back("enter " + c->GetGameObject()->Name()); }
  void OnCharacterExit(Game::Scripts::Runtime::Character* c) override { heard.push_back("exit " + c->GetGameObject()->Name()); }
};

TEST_F(PlayerMovementTest, ZonesSwapThePlaneAndHearThePlayer) {
  StandOnFloor();
  Game::Scripts::Runtime::DimensionData slanted{{3, 0, 0}, {0.5f, 0, 1}, true};
  GameObject* zone = GameObject::Create("stair zone");
  zone->GetTransform().SetPosition({3, 1, 0});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 2, 2});
  box->SetIsTrigger(true);
  zone->AddComponent<ch::DimensionOverrider>()->Setup(true, slanted);
  // A feedback zone whose collider sits on a child of its body.
  GameObject* body = GameObject::Create("fountain");
  body->AddComponent<engine::PhysicsBody>();
  auto* probe = body->AddComponent<FeedbackProbe>();
  GameObject* area = GameObject::Create("area", body);
  area->GetTransform().SetPosition({6, 1, 0});
  auto* areaBox = area->AddComponent<engine::BoxCollider>();
  areaBox->SetSize({1, 2, 2});
  areaBox->SetIsTrigger(true);

  stick->Hold({1, 0});
  bool swapped = false;
  // 150 frames allow 10 units at full speed; the loop ends sooner once the player is past x = 8,
  // clear of both zones.
  for (int frame = 0; frame < 150 && Position().x < 8; ++frame) {
    Step(DT);
    // The sampled window lies well inside the zone, which spans x from 2.5 to 3.5, so the edges
    // don't matter. One matching frame is enough.
    if (Position().x > 2.9f && Position().x < 3.1f) swapped = swapped || character->Dimension() == slanted;
  }
  EXPECT_TRUE(swapped);
  EXPECT_EQ(character->Dimension(), character->DefaultDimension());
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"enter player", "exit player"}));
}

TEST_F(PlayerMovementTest, TheCameraFollowsThePlayerAlongX) {
  StandOnFloor();
  GameObject* camera = GameObject::Create("camera rig");
  camera->AddComponent<ch::CameraFollower>()->Setup(character->GetGameObject());
  stick->Hold({1, 0});
  Steps(30, DT);
  Vector3 rig = camera->GetTransform().Position();
  // Exact equality needs the rig to move after the player within the same frame; a rig one frame
  // behind would trail by about 0.067.
  EXPECT_EQ(rig.x, Position().x);
  EXPECT_EQ(rig.y, 0);
  EXPECT_EQ(rig.z, 0);
}

TEST_F(PlayerMovementTest, TheCameraStopsAtTheFacesOfItsBounds) {
  StandOnFloor();
  GameObject* camera = GameObject::Create("camera rig");
  auto* follower = camera->AddComponent<ch::CameraFollower>();
  // Here y is followed as well as x, so the lower y bound comes into play.
  follower->Setup(character->GetGameObject(), {1, 1, 0});
  follower->SetBounds({{-2, 0.5f, -1}, {3, 2, 1}});
  struct Case {
    float stickX;
    int frames;
    float rigX;  // where the rig stands once the player has walked; NaN: at the player
  };
  const float AT_PLAYER = std::nanf("");
  // The player's x runs roughly 1.33, 5.33, 2.33, -3.67 over the four cases. The rig should match
  // the first and third, and stop at 3 and -2 for the others.
  const Case cases[] = {{1, 20, AT_PLAYER}, {1, 60, 3}, {-1, 45, AT_PLAYER}, {-1, 90, -2}};
  for (const Case& c : cases) {
    stick->Hold({c.stickX, 0});
    Steps(c.frames, DT);
    Vector3 rig = camera->GetTransform().Position();
    SCOPED_TRACE(Position().x);
    // NaN compares unequal even to itself, so the marker has to be tested with isnan.
    if (std::isnan(c.rigX)) {
      // Guards the case itself: outside the bounds the rig could not be at the player, and the
      // comparison below would mean nothing.
      ASSERT_GT(Position().x, -2);
      ASSERT_LT(Position().x, 3);
      EXPECT_EQ(rig.x, Position().x);
    } else {
      EXPECT_EQ(rig.x, c.rigX);
    }
    EXPECT_EQ(rig.y, 0.5f) << "the floor lies under the bounds";
    EXPECT_EQ(rig.z, 0);
  }
}

TEST_F(PlayerMovementTest, LabelsTurnTheirFaceToTheCamera) {
  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->GetTransform().SetPosition({0, 4, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  GameObject* label = GameObject::Create("label");
  label->GetTransform().SetPosition({3, 4, 0});
  label->AddComponent<ch::LookAtCamera>();
  Step(DT);
  // Perspective: the forward axis points at the camera's position.
  Vector3 toCamera = (Vector3{0, 4, -10} - Vector3{3, 4, 0}).Normalized();
  Vector3 forward = label->GetTransform().Forward();
  EXPECT_NEAR(forward.x, toCamera.x, 1e-4);
  EXPECT_NEAR(forward.z, toCamera.z, 1e-4);
  // Orthographic: it points against the camera's view direction, wherever it stands.
  camera->SetOrthographic(true);
  // The label turns during a frame, so the new projection needs another step to show. The
  // unrotated camera looks along +z, which makes the expected forward (0, 0, -1) despite the label
  // standing 3 units to the side.
  Step(DT);
  forward = label->GetTransform().Forward();
  EXPECT_NEAR(forward.x, 0, 1e-4);
  EXPECT_NEAR(forward.z, -1, 1e-4);
}

}  // namespace
