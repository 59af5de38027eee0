// Level 1's authored cameras: the switcher, the main follow camera selected on start, and a
// preview camera for each piece of purchasable content, which the purchases select.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/asset_store.h"
#include "engine/fields_json.h"
#include "engine/render/camera.h"
#include "engine/template.h"
#include "game/camera/camera_switcher.h"
#include "game/camera/virtual_camera_setter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using Game::Scripts::Runtime::CameraSwitching::CameraSwitcher;
using Game::Scripts::Runtime::CameraSwitching::VirtualCameraSetter;

// Only the object named "Cameras" is taken from the level file and instantiated, so these tests
// see the authored cameras without the rest of the level.
class LevelCamerasTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // The rendering camera and its brain are made by hand and tagged before the level's cameras
    // exist, so a brain is in place when the main camera is selected on start.
    auto* render = engine::GameObject::Create("Main Camera");
    render->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    render->AddComponent<engine::Camera>();
    brain = render->AddComponent<engine::CameraBrain>();
    std::ifstream in(std::string(std::getenv("SHOPFLOOR_CONTENT")) + "/scene_flow/scenes/level_01.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json level = engine::Json::parse(text.str());
    // The loop takes objects by non-const reference because it erases fields in the parsed JSON.
    // The level file itself is not changed.
    for (engine::Json& object : level["scene"]["objects"])
      if (object.value("name", "") == "Cameras") {
        // The main camera follows the player rig, which is not copied here.
        for (engine::Json& camera : object["children"])
          for (engine::Json& component : camera["components"])
            if (component.contains("fields")) component["fields"].erase("follow");
        auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
        t->SetSource(object, "level_01.json");
        t->Instantiate();
      }
    // One frame lets the start-up selection run and the brain pick its camera, which the test
    // reads straight away.
    Step();
  }
  engine::CameraBrain* brain = nullptr;
};

TEST_F(LevelCamerasTest, EveryPurchasableHasAPreviewCameraAndTheMainCameraStarts) {
  CameraSwitcher* switcher = CameraSwitcher::Instance();
  ASSERT_NE(switcher, nullptr);
  // This must stop the test when null, as the next lines go through the pointer.
  ASSERT_NE(switcher->CurrentCamera(), nullptr);
  EXPECT_TRUE(switcher->CurrentCamera()->IsMain());
  // The switcher's record and the brain's own choice are separate, so both are compared.
  EXPECT_EQ(brain->ActiveVirtualCamera(), switcher->CurrentCamera()->VirtualCamera());
  std::vector<std::string> previews;
  for (VirtualCameraSetter* s : switcher->Cameras())
    if (!s->IsMain()) previews.push_back(s->GetGameObject()->Name());
  // Names are compared in registration order as well as by content. The test later takes a camera
  // by its index, so reordering the cameras in the level affects both places.
  EXPECT_EQ(previews, (std::vector<std::string>{
                          "Preview Camera Milk Shelf", "Preview Camera Juice Press", "Preview Camera Juice Shelf",
                          "Preview Camera Staircase", "Preview Camera Upper Floor", "Preview Camera Oven",
                          "Preview Camera Bread Shelf", "Preview Camera Cash Desk B", "Preview Camera Assistant",
                          "Preview Camera Next Store"}));
  // A preview blends in over its own blend time and reports when it shows.
  VirtualCameraSetter* staircase = switcher->Cameras()[4];
  int shown = 0;
  staircase->Select([&] { ++shown; });
  // After 12 steps, 1.2 s, the blend must still be running. Two more make 1.4 s, so the callback
  // has to come between those two times.
  Steps(12, 0.1f);
  EXPECT_EQ(shown, 0);
  Steps(2, 0.1f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), staircase->VirtualCamera());
}

}  // namespace
