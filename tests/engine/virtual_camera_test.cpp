/*
 * Checks how a camera brain picks among virtual cameras and blends from one to the next. Time
 * moves only through Step, so a blend's progress follows from the frames run so far.
 */
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;

class VirtualCameraTest : public testing_support::DriverTest {
 protected:
  // The priority is set after the component is added, so it counts from the next step on.
  engine::VirtualCamera* Make(const char* name, int priority, engine::Vector3 pos) {
    auto* go = GameObject::Create(name);
    go->GetTransform().SetPosition(pos);
    auto* cam = go->AddComponent<engine::VirtualCamera>();
    cam->priority = priority;
    return cam;
  }
};

TEST_F(VirtualCameraTest, HighestPriorityWinsAndChangesBlendWithThePairsCustomBlend) {
  auto* brain = GameObject::Create("render")->AddComponent<engine::CameraBrain>();
  brain->defaultBlend = {engine::BlendStyle::Linear, 1.0f};
  // Applies from "main" to "preview" in that direction only; the way back uses the default of 1
  // second, as the last check shows.
  brain->customBlends = {{"main", "preview", {engine::BlendStyle::Linear, 0.5f}}};
  auto* main = Make("main", 10, {0, 0, -10});
  Step(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), main);
  EXPECT_EQ(brain->GetTransform().Position(), (engine::Vector3{0, 0, -10}));
  auto* preview = Make("preview", 20, {10, 0, -10});
  int completed = 0;
  brain->blendCompleted.Add([&](engine::VirtualCamera*) { ++completed; });
  Steps(3, 0.1f);  // 0.3 s into a 0.5 s blend
  EXPECT_TRUE(brain->IsBlending());
  // Linear blend: 0.3 / 0.5 of the way from x 0 to x 10 is 6.
  EXPECT_NEAR(brain->GetTransform().Position().x, 6, 1e-4);
  // Brings the total to 0.6 s, past the blend's end, and the callback must have run just once.
  Steps(3, 0.1f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(brain->GetTransform().Position().x, 10, 1e-4);
  preview->SetEnabled(false);
  Step(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), main);
  EXPECT_EQ(brain->BlendFor(preview, main).time, 1.0f);
}

}  // namespace

namespace {

TEST_F(VirtualCameraTest, ATieGoesToTheCameraPutFirstAndEachBlendIsTrackedToItsEnd) {
  auto* brain = GameObject::Create("render")->AddComponent<engine::CameraBrain>();
  brain->defaultBlend = {engine::BlendStyle::Linear, 0.5f};
  auto* a = Make("a", 10, {0, 0, -10});
  auto* b = Make("b", 10, {10, 0, -10});
  Step(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);  // enabled last
  EXPECT_EQ(brain->ActiveBlend(), nullptr);    // the first camera is cut to

  a->PutFirstAmongEqualPriority();
  Step(0.1f);
  ASSERT_NE(brain->ActiveBlend(), nullptr);
  EXPECT_EQ(brain->ActiveBlend()->to, a);
  std::uint64_t toA = brain->ActiveBlend()->id;

  // Only one step of 0.1 s into the 0.5 s blend, so the blend to "a" cannot have ended.
  b->PutFirstAmongEqualPriority();  // cuts the blend into a short
  Step(0.1f);
  ASSERT_NE(brain->ActiveBlend(), nullptr);
  std::uint64_t toB = brain->ActiveBlend()->id;
  EXPECT_NE(toA, toB);
  Steps(5, 0.1f);
  EXPECT_EQ(brain->ActiveBlend(), nullptr);
  EXPECT_TRUE(brain->BlendFinished(toB));
  // A blend that was interrupted does not count as finished, even after the one that replaced it
  // has ended. The ids keep the two apart.
  EXPECT_FALSE(brain->BlendFinished(toA));
}

}  // namespace
