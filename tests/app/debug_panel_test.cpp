// The debug panel over the real content's level flow: its controls keep one readable size at
// any window width, and "Load next" shows only while there is a next level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/shopfloor/debug_panel.h"
#include "app/shopfloor/first_scene.h"
#include "engine/driver.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/debug_overlay.h"
#include "scene_management/world_graph_manager.h"
#include "tests/app/run_process.h"

namespace {
namespace SM = corvane::SceneManagement::Runtime;
using shopfloor::DebugPanel;

std::string Content() {
  const char* dir = std::getenv("SHOPFLOOR_CONTENT");
  return dir && *dir ? dir : SHOPFLOOR_CONTENT_DIR;
}

class DebugPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DriverOptions options;
    options.content = Content();
    options.dataDir = data.Path();
    options.firstScene = shopfloor::FindFirstScene(options.content);
    driver = std::make_unique<engine::Driver>(options);
    panel = std::make_unique<DebugPanel>(driver->GetWorld(), /*visible=*/true);
    driver->Start();
    StepUntilLoaded();
  }
  void TearDown() override {
    panel.reset();
    driver.reset();
  }
  void StepUntilLoaded() {
    for (int i = 0; i < 600 && (SM::WorldGraphManager::IsLoading() || !SM::WorldGraphManager::Level.Loaded()); ++i)
      driver->Step();
    ASSERT_TRUE(SM::WorldGraphManager::Level.Loaded());
  }
  std::vector<std::string> Buttons() const {
    std::vector<std::string> texts;
    for (const auto& e : engine::DebugOverlay::Elements())
      if (e.kind == engine::DebugOverlayElement::Kind::Button) texts.push_back(e.text);
    return texts;
  }

  engine::LogCapture log;
  app_testing::TempFolder data;
  std::unique_ptr<engine::Driver> driver;
  std::unique_ptr<DebugPanel> panel;
};

TEST_F(DebugPanelTest, KeepsItsSizeAtEveryWindowWidth) {
  for (int width : {360, 540, 1280, 2560}) {
    engine::PlatformInput::SetScreenSize(width, 960);
    driver->Step();
    auto elements = engine::DebugOverlay::Elements();
    ASSERT_FALSE(elements.empty());
    float right = 0, bottom = 0;
    for (const auto& e : elements) {
      EXPECT_EQ(e.fontSize, DebugPanel::FONT_SIZE) << e.text;
      right = std::max(right, e.rect.x + e.rect.width);
      bottom = std::max(bottom, e.rect.y + e.rect.height);
    }
    EXPECT_LE(right, std::min<float>(static_cast<float>(width), DebugPanel::MARGIN + DebugPanel::WIDTH)) << width;
    EXPECT_LT(bottom, 200.0f) << width;  // a strip at the top, not a column down the store
  }
}

// With "Load next" left out, the buttons drawn no longer match the overlay's own list by
// position: a click must still run the button that was clicked.
TEST_F(DebugPanelTest, LoadNextShowsOnlyWhileThereIsANextLevelAndClicksRunTheirButton) {
  driver->Step();
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"Load next", "Reload", "Complete"}));
  SM::WorldGraphManager::TryLoadNextLevel();
  StepUntilLoaded();
  ASSERT_EQ(SM::WorldGraphManager::Level.Handle()->Name(), "Level_02");
  driver->Step();
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"Reload", "Complete"}));

  auto elements = engine::DebugOverlay::Elements();
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (elements[i].text == "Complete") engine::DebugOverlay::ReportClick(i);
  driver->Step();
  SM::WorldGraphManager* manager = SM::WorldGraphManager::CurrentManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Data().CompletedLevelsCount.Value(), 1);
  EXPECT_TRUE(manager->Data().NextLevelGUID.Value().empty());
  EXPECT_FALSE(SM::WorldGraphManager::IsLoading());  // not "Reload", which held its place before
}

}  // namespace
