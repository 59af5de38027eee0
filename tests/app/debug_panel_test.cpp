// The debug panel window over the real content: the game's panel it shows and how it is shown
// and hidden, and the LEVELS tab's controls ("Load next" only while there is a next level, the
// scene observer's menu).
#include "app/shopfloor/debug_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/shopfloor/first_scene.h"
#include "debug/debug_panel.h"
#include "engine/driver.h"
#include "engine/input.h"
#include "engine/log.h"
#include "scene_management/world_graph_manager.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
namespace SM = corvane::SceneManagement::Runtime;
using shopfloor::DebugPanel;
using Kind = DebugPanel::LevelControl::Kind;
using Strings = std::vector<std::string>;

// Tests call Start themselves instead of using SetUp, because the panel's initial visibility
// differs between them.
class DebugPanelTest : public ::testing::Test {
 protected:
  void Start(bool visible) {
    engine::DriverOptions options;
    options.content = RepoContent();
    options.dataDir = data.Path();
    options.firstScene = shopfloor::FindFirstScene(options.content);
    driver = std::make_unique<engine::Driver>(options);
    // Built after the driver, which supplies its world, but before Start, so the panel is there
    // from the first frame.
    panel = std::make_unique<DebugPanel>(driver->GetWorld(), visible);
    driver->Start();
    StepUntilLoaded();
  }
  void TearDown() override {
    // Goes before the driver, since it was built on the driver's world.
    panel.reset();
    driver.reset();
  }
  void StepUntilLoaded() {
    // This unconditional step lets a load requested just before get under way; otherwise the loop
    // could find the old level still loaded and stop at once.
    driver->Step();
    // The bound makes a load that never ends fail the assertion below after 601 steps instead of
    // hanging the test.
    for (int i = 0; i < 600 && (SM::WorldGraphManager::IsLoading() || !SM::WorldGraphManager::Level.Loaded()); ++i)
      driver->Step();
    ASSERT_TRUE(SM::WorldGraphManager::Level.Loaded());
  }
  // Takes two frames, one with the key down and one with it up, so a later tap of the same key
  // counts as a new press.
  void Tap(engine::KeyCode key) {
    engine::PlatformInput::PressKey(key);
    driver->Step();
    engine::PlatformInput::ReleaseKey(key);
    driver->Step();
  }
  Strings Texts(Kind kind) const {
    Strings out;
    for (const auto& c : panel->LevelControls())
      if (c.kind == kind) out.push_back(c.text);
    return out;
  }
  void Press(const std::string& text) {
    // Returns straight after the press, so the loop never walks on over controls that the press
    // may have changed.
    for (const auto& c : panel->LevelControls())
      if (c.text == text) return c.press();
    ADD_FAILURE() << "no control " << text;
  }

  engine::LogCapture log;
  // Fresh for each test, so no progress saved by another one decides which level loads.
  app_testing::TempFolder data;
  std::unique_ptr<engine::Driver> driver;
  std::unique_ptr<DebugPanel> panel;
};

TEST_F(DebugPanelTest, ShowsTheGamesPanelHiddenAtStartAndToggledByItsKeysAndThreeFingers) {
  Start(/*visible=*/false);
  ASSERT_NE(DebugPanel::Panel(), nullptr);
  EXPECT_FALSE(panel->Visible());
  Tap(engine::KeyCode::F1);
  EXPECT_TRUE(panel->Visible());
  Tap(engine::KeyCode::Escape);  // the panel's own key
  EXPECT_FALSE(panel->Visible());

  // Three fingers toggle once; held, they toggle again only after the cool-down.
  engine::PlatformInput::SetTouchCount(3);
  driver->Step();
  EXPECT_TRUE(panel->Visible());
  // With a cool-down of N frames, the toggle falls on frame 1, frames 2 to N + 1 change nothing,
  // and frame N + 2 toggles again.
  driver->Steps(corvane::Core::Runtime::Debugging::DebugPanel::MULTITOUCH_COOLDOWN_FRAMES);
  EXPECT_TRUE(panel->Visible());
  driver->Step();
  EXPECT_FALSE(panel->Visible());
  // The touch count is set through a static call, not on this driver, so it is cleared for
  // whatever runs next.
  engine::PlatformInput::SetTouchCount(0);
}

TEST_F(DebugPanelTest, DebugPanelOptionShowsItFromTheFirstFrame) {
  Start(/*visible=*/true);
  EXPECT_TRUE(panel->Visible());
  Tap(engine::KeyCode::F1);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(DebugPanelTest, LevelsTabOffersLoadNextOnlyWhileThereIsANextLevel) {
  Start(/*visible=*/true);
  EXPECT_FALSE(panel->LevelsTabSelected());  // the game's tab first
  Strings buttons = Texts(Kind::Button);
  EXPECT_EQ(Strings(buttons.begin(), buttons.begin() + 3), (Strings{"Load next", "Reload", "Complete"}));
  // The scene observer's menu follows.
  EXPECT_EQ(Strings(buttons.begin() + 3, buttons.end()),
            (Strings{"Observers count: 1", "Log all scenes", "Log active scenes", "Log build scenes", "Log scenes observers"}));
  for (const auto& c : panel->LevelControls())
    if (c.kind == Kind::Button) {
      // The count is listed as a button but is expected to be disabled, unlike the others.
      EXPECT_EQ(c.enabled, c.text != "Observers count: 1") << c.text;
    }

  Press("Load next");
  StepUntilLoaded();
  ASSERT_EQ(SM::WorldGraphManager::Level.Handle()->Name(), "Level_02");
  buttons = Texts(Kind::Button);
  // Without "Load next" the list starts at "Reload", so the two level buttons now sit at positions
  // 0 and 1.
  EXPECT_EQ(Strings(buttons.begin(), buttons.begin() + 2), (Strings{"Reload", "Complete"}));
  Press("Complete");
  SM::WorldGraphManager* manager = SM::WorldGraphManager::CurrentManager();
  ASSERT_NE(manager, nullptr);
  // "Load next" left the first level without completing it, so only the "Complete" pressed in
  // Level_02 counts: 0 + 1 = 1.
  EXPECT_EQ(manager->Data().CompletedLevelsCount.Value(), 1);
}

}  // namespace
