// The game's debug panel content over the shipped panel and HUD templates: the tree it builds,
// and its controls acting on the game (balance, frame-rate counter, time scale).
#include "game/ui/debug_panel_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "debug/debug_panel.h"
#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/customers/customer_taker.h"
#include "game/ui/widgets/canvas_widgets.h"
#include "mvvm/members/properties.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
namespace D = corvane::Core::Runtime::Debugging;

using testing_support::RepoContent;

// "name'text'" per element, children in parentheses; containers without a name are skipped
// down to their children, so the shape reads as groups and controls.
std::string Describe(const D::Element& e) {
  // Stays empty for an element that is none of the three kinds, which is what lets its children
  // move up a level.
  std::string out;
  if (auto* g = dynamic_cast<const D::GroupElement*>(&e)) {
    // The suffix appears only on a group with an expander: "+" open, "-" closed. A plain group
    // shows its bare name.
    out = e.Name() + (g->Expander() ? (g->Expanded() ? "+" : "-") : "");
  } else if (auto* b = dynamic_cast<const D::Button*>(&e)) {
    out = "'" + b->Text() + "'";
  } else if (auto* t = dynamic_cast<const D::Toggle*>(&e)) {
    out = "[" + t->Text() + (t->Value() ? " on" : " off") + "]";
  }
  std::string children;
  for (const auto& c : e.Children()) {
    std::string d = Describe(*c);
    // Empty descriptions are dropped before joining, so they leave no stray commas.
    if (!d.empty()) children += (children.empty() ? "" : ", ") + d;
  }
  // The joined children go up as one string, so the parent lists them beside its own controls
  // without another pair of parentheses.
  if (out.empty()) return children;
  return children.empty() ? out : out + "(" + children + ")";
}

class DebugPanelContentTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // The folders are loaded first because the lookups below fetch templates and a property from
    // the store by id.
    for (const char* folder : {"models", "ui", "templates/ui"}) engine::AssetStore::LoadFolder(RepoContent() / folder);
    hud = engine::AssetStore::Get<engine::Template>("templates/ui/hud")->Instantiate();
    engine::GameObject* host = engine::AssetStore::Get<engine::Template>("templates/ui/debug_panel")->Instantiate();
    panel = host->GetComponent<D::DebugPanel>();
    money = engine::AssetStore::Get<corvane::MVVM::Runtime::Members::IntProperty>("WalletModel.Money");
    // A fatal failure in SetUp keeps the test body from running, so the tests may use panel and
    // money without checking them.
    ASSERT_TRUE(panel && money);
    Step();
  }
  // Finds the first control of type T under the main tab group. The text must match exactly,
  // padding included: " 5 " is found, "5" is not. With no match it records a failure and returns
  // null.
  template <class T>
  T* Control(const std::string& text) const {
    std::vector<T*> all;
    panel->MainTabGroup()->Collect(all);
    for (T* c : all)
      if (c->Text() == text) return c;
    ADD_FAILURE() << "no control " << text;
    return nullptr;
  }
  // Reads the text the HUD displays, not the property, so a comparison also covers the binding
  // between them.
  std::string Balance() const {
    return hud->FindChild("Balance")->FindChild("Text")->GetComponent<engine::ui::Text>()->GetText();
  }

  engine::GameObject* hud = nullptr;
  D::DebugPanel* panel = nullptr;
  corvane::MVVM::Runtime::Members::IntProperty* money = nullptr;
};

TEST_F(DebugPanelContentTest, BuildsTheGamesGroupsCollapsedWithTheirControls) {
  // Loading the content and building the panel must not have logged anything.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Describe(*panel->MainTabGroup()),
            "Group(GroupCurrencies-(Group('1k')), GroupDebug-(Group([FPS counter off], [Customer debug taking off]), "
            "GroupTime scale-(' 1 ', ' 5 ', '10', '20')))");
  // Describe leaves style classes out, so the horizontal layout of this row is checked separately.
  auto* row = panel->Root()->Query<D::GroupElement>("GroupTime scale");
  EXPECT_TRUE(row->ContentContainer()->HasClass("debug-panel-horizontal"));
}

// Two clicks must add up, 0 + 1000 + 1000 = 2000. The HUD text is read after a frame has run.
TEST_F(DebugPanelContentTest, OneKAddsAThousandToTheBoundBalance) {
  EXPECT_EQ(Balance(), "$ 0");
  Control<D::Button>("1k")->Click();
  Control<D::Button>("1k")->Click();
  Step();
  EXPECT_EQ(money->Value(), 2000);
  EXPECT_EQ(Balance(), "$ 2000");
}

TEST_F(DebugPanelContentTest, FrameRateToggleShowsAndHidesTheCountersCanvas) {
  auto* canvas = hud->FindChild("FPS Counter")->GetComponent<engine::ui::Canvas>();
  // Ties the canvas to the counter's registered instance, so the checks below watch the object
  // that the toggle is meant to act on.
  ASSERT_EQ(Game::Scripts::Runtime::UI::FPS_counter::Instance()->GetGameObject(), canvas->GetGameObject());
  EXPECT_FALSE(canvas->Enabled());
  D::Toggle* toggle = Control<D::Toggle>("FPS counter");
  toggle->Click();
  EXPECT_TRUE(canvas->Enabled());
  toggle->Click();
  EXPECT_FALSE(canvas->Enabled());
}

// The switch is static and outlives the fixture; the second click also leaves it off for later
// tests.
TEST_F(DebugPanelContentTest, CustomerDebugTakingToggleSetsTheCustomersSwitch) {
  using Game::Scripts::Runtime::Customers::CustomerTaker;
  D::Toggle* toggle = Control<D::Toggle>("Customer debug taking");
  toggle->Click();
  EXPECT_TRUE(CustomerTaker::DebugTaking());
  toggle->Click();
  EXPECT_FALSE(CustomerTaker::DebugTaking());
}

TEST_F(DebugPanelContentTest, TimeScaleButtonsChangeTheGameClockAtOnce) {
  struct Case {
    const char* button;
    double gameSecondsPerSecond;
  };
  // Ends with " 1 ", which puts the clock back to normal speed.
  for (const Case& c : {Case{"10", 10}, Case{"20", 20}, Case{" 5 ", 5}, Case{" 1 ", 1}}) {
    Control<D::Button>(c.button)->Click();
    double before = engine::Time::ElapsedTime();
    // Ten steps of 0.1 s make one second, so the clock must advance by the scale itself. No step
    // runs between click and measurement: a change from 1 to 10 that came one step late would give
    // 0.1 + 9 = 9.1 and fail.
    Steps(10, 0.1f);
    EXPECT_NEAR(engine::Time::ElapsedTime() - before, c.gameSecondsPerSecond, 1e-4) << c.button;
  }
}

}  // namespace
