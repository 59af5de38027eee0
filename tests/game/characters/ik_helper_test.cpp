/*
 * Checks that a character's hand targets follow the objects they are linked to and that the hand
 * rig's weight fades in and out. The fixture instantiates a template in which the helper refers to
 * the rig and both targets by id, then gets the helper through the character's modules. Links and
 * weight are independent: one test moves a carried box with two handles, the other only switches
 * the rig on and off and steps frames.
 */
#include "engine/fields_json.h"
#include "game/characters/ik_helper.h"

#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;
using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::Characters::IKHelper;

class IKHelperTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
    t->SetSource(engine::Json::parse(R"({"id": "root", "name": "Assistant", "components": [
        {"type": "Character"}, {"type": "HandRig"},
        {"type": "IKHelper", "fields": {"_handsRig": {"object": "root", "component": "HandRig"},
          "_leftHandLink": {"ikObject": {"object": "left"}}, "_rightHandLink": {"ikObject": {"object": "right"}}}}],
      "children": [{"id": "left", "name": "Left Target"}, {"id": "right", "name": "Right Target"}]})"),
                 "assistant.json");
    go = t->Instantiate();
    helper = go->GetComponent<Character>()->GetModule<IKHelper>();
    rig = helper->HandsRig();
  }
  engine::GameObject* go = nullptr;
  IKHelper* helper = nullptr;
  engine::HandRig* rig = nullptr;
};

TEST_F(IKHelperTest, HandTargetsFollowTheirLinkedObjectsEachFrame) {
  ASSERT_NE(rig, nullptr);
  auto* box = engine::GameObject::Create("box");
  auto* handleL = engine::GameObject::Create("handle L");
  auto* handleR = engine::GameObject::Create("handle R");
  // The handles are children of the box, so moving or turning the box moves both, as with a
  // carried object.
  handleL->SetParent(box);
  handleR->SetParent(box);
  handleL->GetTransform().SetLocalPosition({-0.2f, 0, 0});
  handleR->GetTransform().SetLocalPosition({0.2f, 0, 0});
  helper->SetHandsTargets(handleL, handleR);
  // The box is turned as well as moved, so the targets have to follow the handles' world position
  // and rotation and not just the box's offset.
  box->GetTransform().SetPositionAndRotation({1, 1, 0.5f}, engine::Quaternion::Euler(0, 90, 0));
  Step();
  engine::GameObject* left = go->FindChild("Left Target");
  engine::GameObject* right = go->FindChild("Right Target");
  EXPECT_LT(Vector3::Distance(left->GetTransform().Position(), handleL->GetTransform().Position()), 1e-5f);
  EXPECT_LT(Vector3::Distance(right->GetTransform().Position(), handleR->GetTransform().Position()), 1e-5f);
  EXPECT_LT(engine::Quaternion::Angle(left->GetTransform().Rotation(), handleL->GetTransform().Rotation()), 0.01f);
  // Unlinked, a target stays where it was.
  Vector3 leftBefore = left->GetTransform().Position();
  helper->SetHandsTargets(nullptr, handleR);
  box->GetTransform().SetPosition({3, 1, 0.5f});
  Step();
  EXPECT_EQ(left->GetTransform().Position(), leftBefore);
  // The box keeps its quarter turn, which puts the handle's 0.2 offset along z. Its x is therefore
  // the box's own, 3.
  EXPECT_NEAR(right->GetTransform().Position().x, 3.0f, 1e-4f);
}

// The weight fades over 0.3 s, sinusoidal in-out, in scaled time; turning the rig off mid-fade
// fades out from the weight reached.
TEST_F(IKHelperTest, TheRigWeightFadesInAndOutFromWhereItIs) {
  helper->SetActiveHandsRig(true);
  Steps(9);  // 0.15 s: half way, and the in-out curve is at its middle
  EXPECT_NEAR(rig->Weight(), 0.5f, 0.02f);
  helper->SetActiveHandsRig(false);
  float from = rig->Weight();
  // The fade out takes its full 0.3 s from wherever it starts. From about 0.5, nine frames are
  // half of it and leave about 0.25.
  Steps(9);
  EXPECT_NEAR(rig->Weight(), from * 0.5f, 0.02f);
  // 21 frames in all, 0.35 s, go past the end of the fade, so the weight must be exactly 0.
  Steps(12);
  EXPECT_EQ(rig->Weight(), 0.0f);

  engine::Time::SetTimeScale(0.5f);
  helper->SetActiveHandsRig(true);
  Steps(18);  // 0.3 s of frames, 0.15 s of game time
  EXPECT_NEAR(rig->Weight(), 0.5f, 0.02f);
  // Together 48 frames, which at half speed are 0.4 s of game time, more than the 0.3 s fade
  // needs.
  Steps(30);
  EXPECT_EQ(rig->Weight(), 1.0f);
  engine::Time::SetTimeScale(1);
}

}  // namespace
