/*
 * Checks the two-bone arm solver by itself, then the rig component that uses it on scene objects.
 * The solver tests compare hand and elbow positions for goals inside and outside the reach. The
 * rig test sets a weight, runs a frame and reads back the solved pose, then checks that the bone
 * objects follow that pose.
 */
#include "engine/animation/hand_rig.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(TwoBoneSolve, KeepsBoneLengthsAndReachesWhatItCan) {
  struct Case {
    const char* name;
    Vector3 goal;
    Vector3 expectedHand;
  };
  // Distances from this root: the first goal is about 0.36 away and is reached exactly. The second
  // is 2 away and is cut to 0.5. The third is 0.05 away and is pushed out to 0.1, which puts the
  // hand at 1.3. The last gives no direction at all, so down is used.
  const Vector3 root{0, 1.4f, 0};
  // Bones 0.3 and 0.2: reach from 0.1 to 0.5.
  for (const Case& c : {Case{"within reach", {0.3f, 1.2f, 0}, {0.3f, 1.2f, 0}},
                        Case{"too far: straight toward the goal", {2, 1.4f, 0}, {0.5f, 1.4f, 0}},
                        Case{"too close: as near as the bones allow", {0, 1.35f, 0}, {0, 1.3f, 0}},
                        Case{"at the root: folded downward", root, {0, 1.3f, 0}}}) {
    SCOPED_TRACE(c.name);
    engine::TwoBonePose pose = engine::SolveTwoBone(root, c.goal, 0.3f, 0.2f, {0, 0, 1});
    ExpectNear(pose.hand, c.expectedHand);
    EXPECT_NEAR(Vector3::Distance(root, pose.elbow), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(pose.elbow, pose.hand), 0.2f, 1e-4f);
  }
}

TEST(TwoBoneSolve, ElbowFoldsTowardTheBendDirection) {
  engine::TwoBonePose forward = engine::SolveTwoBone({0, 0, 0}, {0, -0.4f, 0}, 0.3f, 0.3f, {0, 0, 1});
  engine::TwoBonePose back = engine::SolveTwoBone({0, 0, 0}, {0, -0.4f, 0}, 0.3f, 0.3f, {0, 0, -1});
  // The goal is 0.4 away with equal bones, so the elbow sits sqrt(0.09 - 0.04), about 0.22, to the
  // side of the line.
  EXPECT_GT(forward.elbow.z, 0.1f);
  EXPECT_LT(back.elbow.z, -0.1f);
}

class HandRigTest : public testing_support::DriverTest {
 protected:
  engine::GameObject* Make(const char* name, const Vector3& at, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    if (parent) go->SetParent(parent);
    // Set after the parent, so the position is applied with the object already in its final place
    // in the hierarchy.
    go->GetTransform().SetPosition(at);
    return go;
  }
};

TEST_F(HandRigTest, WeightBlendsTheHandFromRestToTargetAndPlacesTheBones) {
  auto* body = Make("body", {0, 0, 0});
  auto* rig = body->AddComponent<engine::HandRig>();
  rig->left.shoulder = Make("shoulder", {0, 1.4f, 0}, body);
  rig->left.target = Make("handle", {0.4f, 1.0f, 0});
  rig->left.upperBone = Make("upper", {}, body);
  rig->left.lowerBone = Make("lower", {}, body);
  rig->left.hand = Make("hand", {}, body);
  rig->left.restOffset = {0, -0.55f, 0};

  rig->SetWeight(0);
  Step();
  // At weight 0 the hand rests at the shoulder plus restOffset: 1.4 - 0.55 = 0.85.
  ExpectNear(rig->LeftPose().hand, {0, 0.85f, 0});
  rig->SetWeight(1);
  Step();
  ExpectNear(rig->LeftPose().hand, {0.4f, 1.0f, 0});
  ExpectNear(rig->left.hand.Get()->GetTransform().Position(), {0.4f, 1.0f, 0});
  // A bone sits at its middle, stretched to its length along its z axis, looking along itself.
  const engine::Transform& lower = rig->left.lowerBone.Get()->GetTransform();
  ExpectNear(lower.Position(), (rig->LeftPose().elbow + rig->LeftPose().hand) * 0.5f);
  EXPECT_NEAR(lower.LocalScale().z, 0.3f, 1e-4f);
  Vector3 along = (rig->LeftPose().hand - rig->LeftPose().elbow).Normalized();
  ExpectNear(lower.Forward(), along, 1e-3f);

  rig->SetWeight(0.5f);
  Step();
  // Halfway between rest (0, 0.85) and target (0.4, 1.0).
  ExpectNear(rig->LeftPose().hand, {0.2f, 0.925f, 0});
  // Clamped to 1 when set; no frame is needed to read it back.
  rig->SetWeight(3);
  EXPECT_EQ(rig->Weight(), 1.0f);
}

}  // namespace
