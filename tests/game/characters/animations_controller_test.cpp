/*
 * Checks how animation values are smoothed toward their targets and written to the animator. A
 * target is set on the controller or on a value directly, updates move the current value toward
 * it, and the result goes out as an animator parameter or a layer weight. The walking value is
 * compared with an exact formula at several time scales, and a bare value is driven by hand to
 * check that it neither overshoots nor reports once settled.
 */
#include "game/characters/animations_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "game/characters/animation_installer.h"
#include "tests/testing/driver_fixture.h"

namespace {
using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::Characters::AnimationsController;
using Game::Scripts::Runtime::Characters::SmoothLayer;
using Game::Scripts::Runtime::Characters::SmoothValue;
using Game::Scripts::Runtime::Characters::StairsAnimationInstaller;

// The exact critically damped response from rest: what a smooth value approximates.
float CriticallyDamped(float from, float to, float smoothTime, float t) {
  // With a smooth time of 1, w is 2. Going from 0 to 1, after 0.5 s w * t is 1 and the result is 1
  // - 2/e, about 0.264. At t = 0 it is the starting value, which is what the paused case expects.
  float w = 2.0f / smoothTime;
  return to + (from - to) * (1 + w * t) * std::exp(-w * t);
}

class AnimationsControllerTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    go = engine::GameObject::Create("customer");
    // The object stays inactive while it is put together, so the character wakes with the
    // animator, its layers and the controller all in place.
    go->SetActive(false);
    animator = go->AddComponent<engine::Animator>();
    animator->layerCount = 2;
    animator->layerNames = {"Base", "Carry"};
    controller = go->AddComponent<AnimationsController>();
    go->AddComponent<Character>();
    go->SetActive(true);
  }
  engine::GameObject* go = nullptr;
  engine::Animator* animator = nullptr;
  AnimationsController* controller = nullptr;
};

// Smoothing follows scaled time: at time scale 0.5 a second of frames smooths as half a second
// does at scale 1, and a paused game holds the value.
TEST_F(AnimationsControllerTest, TheWalkingValueSmoothsToItsTargetInScaledTime) {
  struct Case {
    float timeScale;
    float realSeconds;
  };
  for (const Case& c : {Case{1, 0.5f}, Case{1, 1}, Case{1, 2}, Case{0.5f, 1}, Case{0.5f, 2}, Case{0, 1}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.realSeconds << " s");
    // The fixture is rebuilt by hand for each case, so that every one starts from rest at 0 and
    // not from the value the last case reached.
    TearDown();
    SetUp();
    engine::Time::SetTimeScale(c.timeScale);
    controller->SetMovementValue(1);
    Steps(static_cast<int>(std::lround(c.realSeconds * 60)));
    float expected = CriticallyDamped(0, 1, 1, c.realSeconds * c.timeScale);  // _smoothTime 1
    EXPECT_NEAR(controller->MovementValue().Value(), expected, 0.01f);
    EXPECT_FLOAT_EQ(animator->GetFloat(controller->MovementValue().Key()), controller->MovementValue().Value());
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(AnimationsControllerTest, AValueNeverPassesItsTargetAndRestsThere) {
  SmoothValue value;
  value.SetSmoothTime(0.2f);
  int updates = 0;
  float last = 0;
  value.onUpdate.Add([&](float v) {
    ++updates;
    last = v;
  });
  value.SetAwaitValue(1);
  // 600 updates of 1/30 s are 20 s, a hundred smooth times, so the value has settled well before
  // the loop ends.
  for (int i = 0; i < 600; ++i) {
    value.Update(1.0f / 30.0f);
    ASSERT_LE(value.Value(), 1.0f);
  }
  EXPECT_TRUE(engine::Mathf::Approximately(value.Value(), 1.0f)) << value.Value();
  EXPECT_EQ(last, value.Value());
  int settled = updates;
  value.Update(1.0f / 30.0f);
  EXPECT_EQ(updates, settled) << "a value at its target raises nothing";
  value.SetAwaitValue(0.25f);  // and down again
  // The way down uses a step three times as long, half the smooth time, to check that coarse
  // frames do not carry the value past its target either.
  for (int i = 0; i < 600; ++i) {
    value.Update(0.1f);
    ASSERT_GE(value.Value(), 0.25f);
  }
  EXPECT_TRUE(engine::Mathf::Approximately(value.Value(), 0.25f)) << value.Value();
}

TEST_F(AnimationsControllerTest, StairsInstallerRaisesTheStairsValueAndLayersWriteTheirWeight) {
  StairsAnimationInstaller stairs;
  stairs.BeginValue(*controller);
  EXPECT_EQ(controller->StairsValue().AwaitValue(), 1.0f);
  Steps(120);
  EXPECT_GT(animator->GetFloat(controller->StairsValue().Key()), 0.5f);
  stairs.StopValue(*controller);
  EXPECT_EQ(controller->StairsValue().AwaitValue(), 0.0f);

  SmoothLayer carry;
  carry.Layer = "Carry";
  carry.SetSmoothTime(0.1f);
  controller->AddSmoothValue(carry);
  // The layer's index is looked up from its name when it is added: "Carry" is second in the
  // animator's names, so it gets 1.
  EXPECT_EQ(carry.LayerIndex, 1);
  animator->SetLayerWeight(1, 0);
  carry.SetAwaitValue(1);
  // One second is ten smooth times of 0.1 s, so the weight is within a thousandth of its target.
  Steps(60);
  EXPECT_NEAR(animator->GetLayerWeight(1), 1.0f, 1e-3f);
}

}  // namespace
