#include "engine/fields_json.h"
#include "game/camera/camera_switcher.h"

#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/render/camera.h"
#include "engine/template.h"
#include "engine/transform.h"
#include "game/camera/tutorial_camera_setter.h"
#include "game/camera/virtual_camera_setter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::Vector3;
using Game::Scripts::Runtime::CameraSwitching::CameraSwitcher;
using Game::Scripts::Runtime::CameraSwitching::TutorialCameraSetter;
using Game::Scripts::Runtime::CameraSwitching::VirtualCameraSetter;

// A rendering camera with its brain (linear 1 s default blend), the switcher, the main follow
// camera (switched to on start) and three more: two previews and a tutorial camera, a unit
// apart along x so the brain's position tells the blend's weight.
class CameraSwitcherTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
    t->SetSource(engine::Json::parse(R"({"name": "Cameras", "children": [
      {"id": "render", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "CameraBrain", "fields": {"defaultBlend": {"style": 2, "time": 1}}}]},
      {"name": "Camera Switcher", "components": [{"type": "CameraSwitcher"}]},
      {"name": "Main", "position": [0, 0, -10], "components": [{"type": "VirtualCamera", "fields": {"priority": 10}},
        {"type": "VirtualCameraSetter", "fields": {"_isMain": true, "_isSwitchOnStart": true}}]},
      {"name": "A", "position": [10, 0, -10], "components": [{"type": "VirtualCamera", "fields": {"priority": 0}},
        {"type": "VirtualCameraSetter", "fields": {"_checkWeight": true, "_weight": 1}}]},
      {"name": "B", "position": [20, 0, -10], "components": [{"type": "VirtualCamera", "fields": {"priority": 0}},
        {"type": "VirtualCameraSetter", "fields": {"_checkWeight": true, "_weight": 1}}]},
      {"name": "Tutorial", "position": [30, 0, -10], "components": [{"type": "VirtualCamera", "fields": {"priority": 0}},
        {"type": "TutorialCameraSetter", "fields": {"_showingDuration": 0.5}}]}]})"),
                 "cameras.json");
    root = t->Instantiate();
    switcher = CameraSwitcher::Instance();
    brain = root->FindChild("Main Camera")->GetComponent<engine::CameraBrain>();
    Step(0.1f);
  }
  VirtualCameraSetter* Setter(const char* name) const {
    return root->FindChild(name)->GetComponent<VirtualCameraSetter>();
  }
  float X() const { return brain->GetTransform().Position().x; }
  const engine::CustomBlend* Blend(const char* from, const char* to) const {
    for (const engine::CustomBlend& b : brain->customBlends)
      if (b.from == from && b.to == to) return &b;
    return nullptr;
  }

  engine::GameObject* root = nullptr;
  CameraSwitcher* switcher = nullptr;
  engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraSwitcherTest, CamerasRegisterOnceInOrderAndTheMainOneIsSelectedOnStart) {
  ASSERT_NE(switcher, nullptr);
  ASSERT_EQ(switcher->Brain(), brain);
  std::vector<std::string> names;
  for (VirtualCameraSetter* s : switcher->Cameras()) names.push_back(s->GetGameObject()->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Main", "A", "B", "Tutorial"}));
  switcher->Register(*Setter("A"));
  EXPECT_EQ(switcher->Cameras().size(), 4u);
  EXPECT_EQ(switcher->CurrentCamera(), Setter("Main"));
  EXPECT_EQ(Setter("Main")->Priority(), CameraSwitcher::SELECTED_PRIORITY);
  EXPECT_EQ(brain->ActiveVirtualCamera(), Setter("Main")->VirtualCamera());
  EXPECT_EQ(brain->GetGameObject()->GetComponent<engine::Camera>()->FieldOfView(), 40.0f);  // the brain drives it
  Setter("B")->GetGameObject()->SetActive(false);
  EXPECT_EQ(switcher->Cameras().size(), 3u);
}

// A switch with a time blends for that time and reports its end once; the time stays in the
// blend settings for the pair, and a later switch of the pair without a time resets it to the
// default.
TEST_F(CameraSwitcherTest, ASwitchWithItsOwnTimeBlendsForItAndReportsTheEndOnce) {
  int done = 0;
  switcher->SwitchTo(*Setter("A"), 2.0f, [&] { ++done; });
  ASSERT_NE(Blend("Main", "A"), nullptr);
  EXPECT_EQ(Blend("Main", "A")->blend.style, engine::BlendStyle::EaseInOut);
  EXPECT_EQ(Blend("Main", "A")->blend.time, 2.0f);
  Steps(10, 0.1f);  // 1 s of 2: an ease in-out is at its middle
  EXPECT_NEAR(X(), 5, 0.01f);
  EXPECT_EQ(done, 0);
  Steps(9, 0.1f);
  EXPECT_EQ(done, 0);
  Steps(3, 0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(X(), 10, 1e-4f);
  Steps(20, 0.1f);
  EXPECT_EQ(done, 1);

  switcher->SwitchToMain();
  Steps(15, 0.1f);
  Setter("A")->Select();  // no time: the pair's blend goes back to the default time
  EXPECT_EQ(Blend("Main", "A")->blend.time, 1.0f);
}

TEST_F(CameraSwitcherTest, SwitchingMidBlendCancelsTheFirstCallbackAndReportsOnlyTheSecond) {
  int first = 0, second = 0;
  Setter("A")->Select([&] { ++first; });
  Steps(5, 0.1f);
  EXPECT_TRUE(brain->IsBlending());
  Setter("B")->Select(0.5f);  // no callback, but it cancels the first wait
  Steps(2, 0.1f);
  Setter("A")->Select([&] { ++second; });
  Steps(30, 0.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), Setter("A")->VirtualCamera());
  EXPECT_NEAR(X(), 10, 1e-4f);
  EXPECT_EQ(Setter("A")->BeforeCamera(), Setter("B"));
}

TEST_F(CameraSwitcherTest, ReturningToTheMainCameraAndToTheOneBefore) {
  Setter("A")->Select();
  Steps(15, 0.1f);
  Setter("B")->Select();
  Steps(15, 0.1f);
  switcher->SwitchToMain();  // all three are at priority 100 now: the one raised last wins
  Steps(15, 0.1f);
  EXPECT_EQ(switcher->CurrentCamera(), Setter("Main"));
  EXPECT_EQ(brain->ActiveVirtualCamera(), Setter("Main")->VirtualCamera());
  EXPECT_NEAR(X(), 0, 1e-4f);
  Setter("B")->TrySelectBefore();  // B was selected from A
  Steps(15, 0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), Setter("A")->VirtualCamera());
}

TEST_F(CameraSwitcherTest, ATutorialCameraHandsBackToMainAfterItsBlendAndShowingTime) {
  Setter("Tutorial")->Select();
  Steps(10, 0.1f);  // the 1 s default blend completes in this frame
  EXPECT_EQ(switcher->CurrentCamera(), Setter("Tutorial"));
  Steps(4, 0.1f);
  EXPECT_EQ(switcher->CurrentCamera(), Setter("Tutorial"));
  Steps(3, 0.1f);
  EXPECT_EQ(switcher->CurrentCamera(), Setter("Main"));
}

TEST_F(CameraSwitcherTest, SelectingByWeightKeepsACurrentCameraThatWeighsAsMuch) {
  Setter("A")->Select();
  Steps(15, 0.1f);
  Setter("B")->TrySelectByWeight();  // equal weights
  EXPECT_EQ(switcher->CurrentCamera(), Setter("A"));
  Setter("Tutorial")->TrySelectByWeight();  // does not compare weights
  EXPECT_EQ(switcher->CurrentCamera(), Setter("Tutorial"));
}

TEST_F(CameraSwitcherTest, ASwitchThatStartsNoBlendLeavesItsCallbackPending) {
  int done = 0;
  Setter("Main")->Select([&] { ++done; });  // already the winner
  Steps(30, 0.1f);
  EXPECT_EQ(done, 0);
}

TEST_F(CameraSwitcherTest, MisuseIsReported) {
  Setter("Main")->GetGameObject()->SetActive(false);
  EXPECT_THROW(
      {
        try {
          switcher->SwitchToMain();
        } catch (const engine::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "Sequence contains no matching element");
          throw;
        }
      },
      engine::InvalidOperationException);
  engine::GameObject::Destroy(switcher->GetGameObject());
  try {
    Setter("A")->Select();
    FAIL() << "no error";
  } catch (const engine::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "VirtualCameraSetter \"A\": the level has no CameraSwitcher");
  }
}

}  // namespace
