// The debug panel window drawn in a real GL context over the real content: it shows only while
// the panel is shown, keeps to its width on a wide window, and a click on the game's tab acts
// on the game once the frame is drawn; the ECONOMY tab is there while the run keeps a timeline.
// Without a display, each test runs itself again on a virtual one.
#include "app/shopfloor/panel_drawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "app/shopfloor/economy_timeline.h"
#include "app/shopfloor/first_scene.h"
#include "app/shopfloor/front_end.h"
#include "app/shopfloor/gl.h"
#include "debug/debug_panel.h"
#include "debug/group_element.h"
#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "mvvm/members/properties.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
using shopfloor::DebugPanel;
using Rgb = std::array<int, 3>;

class PanelDrawingTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    engine::DriverOptions options;
    options.content = RepoContent();
    options.dataDir = data.Path();
    options.firstScene = shopfloor::FindFirstScene(options.content);
    driver = std::make_unique<engine::Driver>(options);
    panel = std::make_unique<DebugPanel>(driver->GetWorld(), /*visible=*/true);
    frontEnd = std::make_unique<shopfloor::FrontEnd>(width, height);
    frontEnd->SetDebugPanel(panel.get());
    driver->GetWorld().onDraw.Add<&shopfloor::FrontEnd::Draw>(frontEnd.get());
    driver->Start();
    Frames(120);  // the level is loaded and its fade is over
  }
  void TearDown() override {
    if (frontEnd) driver->GetWorld().onDraw.Remove<&shopfloor::FrontEnd::Draw>(frontEnd.get());
    panel.reset();
    driver.reset();
    frontEnd.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      frontEnd->PollEvents();
      driver->Step();
      frontEnd->Present();
    }
  }
  // The drawn frame's colour at (x, y) in window units from the top-left (read before Present).
  Rgb Pixel(int x, int y) {
    frontEnd->PollEvents();
    driver->Step();
    unsigned char p[4] = {};
    float s = frontEnd->GetWindow().PixelScale();
    glReadBuffer(GL_BACK);
    glReadPixels(static_cast<int>(static_cast<float>(x) * s),
                 frontEnd->GetWindow().PixelHeight() - 1 - static_cast<int>(static_cast<float>(y) * s), 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, p);
    frontEnd->Present();
    return {p[0], p[1], p[2]};
  }
  // A left click at (x, y) window units: pressed in one frame, released in the next.
  void Click(int x, int y) {
    SDL_WarpMouseInWindow(frontEnd->GetWindow().Handle(), x, y);
    Frames(2);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    Frames(3);
  }

  engine::LogCapture log;
  app_testing::TempFolder data;
  std::unique_ptr<engine::Driver> driver;
  std::unique_ptr<DebugPanel> panel;
  std::unique_ptr<shopfloor::FrontEnd> frontEnd;
};

TEST_F(PanelDrawingTest, DrawsTheWindowOnlyWhileShownAndNoWiderThanItsWidth) {
  if (!app_testing::HaveDisplayOrRerun()) return;
  Open(1280, 720);
  ASSERT_TRUE(panel->Visible());
  const int inside = static_cast<int>(DebugPanel::MARGIN + DebugPanel::WIDTH) - 20;
  const int beyond = static_cast<int>(DebugPanel::MARGIN + DebugPanel::WIDTH) + 20;
  Rgb shownInside = Pixel(inside, 27), shownBeyond = Pixel(beyond, 27);
  DebugPanel::Panel()->ToggleDrawing();
  Rgb hiddenInside = Pixel(inside, 27), hiddenBeyond = Pixel(beyond, 27);
  EXPECT_NE(shownInside, hiddenInside);
  EXPECT_EQ(shownBeyond, hiddenBeyond);
}

TEST_F(PanelDrawingTest, ClicksOnTheGamesTabActOnTheGame) {
  if (!app_testing::HaveDisplayOrRerun()) return;
  Open(540, 960);
  auto* money = engine::AssetStore::Get<corvane::MVVM::Runtime::Members::IntProperty>("WalletModel.Money");
  auto* currencies = DebugPanel::Panel()->Root()->Query<corvane::Core::Runtime::Debugging::GroupElement>("GroupCurrencies");
  ASSERT_FALSE(currencies->Expanded());
  Click(150, 57);  // the "Currencies" header
  ASSERT_TRUE(currencies->Expanded());
  Click(45, 83);  // "1k" below it
  EXPECT_EQ(money->Value(), 1000);
}

TEST_F(PanelDrawingTest, TheEconomyTabIsOfferedWithATimelineAndTakesTurnsWithLevels) {
  if (!app_testing::HaveDisplayOrRerun()) return;
  Open(540, 960);
  constexpr int ECONOMY_X = 305, LEVELS_X = 228, TABS_Y = 27;  // the tabs' row at this width
  Click(ECONOMY_X, TABS_Y);
  EXPECT_FALSE(panel->EconomyTabSelected()) << "offered without a timeline";
  shopfloor::EconomyTimeline timeline;
  panel->SetTimeline(&timeline);
  Frames(1);
  Click(ECONOMY_X, TABS_Y);
  EXPECT_TRUE(panel->EconomyTabSelected());
  EXPECT_FALSE(panel->LevelsTabSelected());
  Click(LEVELS_X, TABS_Y);
  EXPECT_FALSE(panel->EconomyTabSelected());
  EXPECT_TRUE(panel->LevelsTabSelected());
  panel->SetTimeline(nullptr);
}

}  // namespace
