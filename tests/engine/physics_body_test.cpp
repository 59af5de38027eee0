/*
 * Checks how a physics body's pose and its object's transform follow each other. Requested moves
 * wait for the next physics step, and with interpolation the transform then blends between the
 * last two poses. Writes to the transform, or to a parent's, travel the other way and are taken up
 * by the body at the next step. The tests choose frame lengths that are fractions of the fixed
 * step to look between steps.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics_fixture.h"

namespace {
using engine::Vector3;

class PhysicsBodyTest : public physics_testing::PhysicsTest {
 protected:
  engine::PhysicsBody* MakeBody(bool interpolate) {
    auto* body = Object("body", {0, 0, 0})->AddComponent<engine::PhysicsBody>();
    body->SetInterpolate(interpolate);
    Step(0.0f);  // joins the frame loop
    return body;
  }
  float X(engine::PhysicsBody* body) { return body->GetTransform().Position().x; }
};

TEST_F(PhysicsBodyTest, MovesTakeEffectAtTheNextStep) {
  auto* body = MakeBody(false);
  body->MovePosition({1, 0, 0});
  body->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
  Step(0.01f);  // no physics step in this frame
  EXPECT_EQ(body->Position(), Vector3::Zero());
  EXPECT_EQ(X(body), 0.0f);
  // The two frames of 0.01 together reach the fixed step, so the queued position and rotation are
  // applied here.
  Step(0.01f);
  EXPECT_EQ(body->Position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(X(body), 1.0f);
  EXPECT_NEAR(body->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, InterpolatedTransformTrailsThePhysicsPoseByOneStep) {
  auto* body = MakeBody(true);
  const float step = engine::Time::FixedDeltaTime();
  body->MovePosition({1, 0, 0});
  std::vector<float> shown;
  for (int frame = 0; frame < 4; ++frame) {
    Step(step / 2);
    shown.push_back(X(body));
  }
  // The second frame runs the step that moves the body; the transform then walks from 0 to 1
  // over the following step's time.
  EXPECT_EQ(body->Position(), (Vector3{1, 0, 0}));
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_NEAR(shown[0], 0.0f, 1e-5f);
  EXPECT_NEAR(shown[1], 0.0f, 1e-5f);
  // Half a step has passed since the move, so the blend from 0 to 1 stands at 0.5. The next frame
  // completes another step, after which both poses are 1.
  EXPECT_NEAR(shown[2], 0.5f, 1e-5f);
  EXPECT_NEAR(shown[3], 1.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, WritingTheTransformTeleportsWithoutInterpolation) {
  auto* body = MakeBody(true);
  const float step = engine::Time::FixedDeltaTime();
  body->GetTransform().SetPosition({5, 0, 0});
  Step(step / 2);
  EXPECT_EQ(X(body), 5.0f);  // an outside write is not overwritten between steps
  Step(step / 2);
  // The step has adopted the written transform as the body's own pose.
  EXPECT_EQ(body->Position(), (Vector3{5, 0, 0}));
  Step(step / 2);
  // Half a step later, a blend from the old pose would show 2.5. Showing 5 proves that the write
  // reset both ends of the blend.
  EXPECT_EQ(X(body), 5.0f);
}

TEST_F(PhysicsBodyTest, ParentMovesCarryTheBody) {
  auto* parent = Object("parent", {0, 0, 0});
  auto* body = Object("child", {1, 0, 0}, parent)->AddComponent<engine::PhysicsBody>();
  // Lets the body take up its starting pose before the parent moves, so the second step has to
  // notice the change.
  PhysicsStep();
  parent->GetTransform().SetPosition({0, 3, 0});
  PhysicsStep();
  EXPECT_EQ(body->Position(), (Vector3{1, 3, 0}));
}

}  // namespace
