// The debug panel: the tree its protocol builds, its error reports, the console's entries,
// toggling by touch and key, and statically bound buttons.
#include "debug/debug_panel.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "debug/binding/debug_panel_button_attribute.h"
#include "debug/binding/debug_panel_project_settings.h"
#include "debug/console_element.h"
#include "debug/content_provider.h"
#include "debug/style_classes.h"
#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "tests/testing/driver_fixture.h"

namespace {
using namespace corvane::Core::Runtime::Debugging;
using Strings = std::vector<std::string>;

// The two child names are what the panel looks up when it builds; a tree without them ends the
// build with an error.
const char* const LAYOUT = R"({"assets": [{"id": "layout", "type": "PanelLayout", "fields": {"root": {
  "name": "Root", "children": [{"name": "TabsContainer"}, {"name": "ContentContainer"}]}}}]})";

// Describes a tree as "name[classes](children)" for whole-tree comparisons.
std::string Describe(const Element& e) {
  // Parts that are empty are left out, so an unnamed button without children is just its text and
  // classes, as in '1k'[debug-panel-button].
  std::string out = e.Name();
  if (auto* b = dynamic_cast<const Button*>(&e)) out += "'" + b->Text() + "'";
  if (auto* l = dynamic_cast<const Label*>(&e)) out += "'" + l->Text() + "'";
  if (auto* t = dynamic_cast<const Toggle*>(&e)) out += "'" + t->Text() + "'";
  if (!e.Classes().empty()) {
    out += "[";
    for (std::size_t i = 0; i < e.Classes().size(); ++i) out += (i ? " " : "") + e.Classes()[i];
    out += "]";
  }
  if (!e.Children().empty()) {
    out += "(";
    for (std::size_t i = 0; i < e.Children().size(); ++i) out += (i ? ", " : "") + Describe(*e.Children()[i]);
    out += ")";
  }
  return out;
}

// A provider given as a function.
class TestProvider : public ContentProvider {
 public:
  // AddComponent() takes no arguments for the provider, so the function reaches it through this
  // static. It has to be set before the panel is built.
  static inline std::function<void(DebugPanel&)> populate;
  void PopulateContent(DebugPanel& panel) override {
    if (populate) populate(panel);
  }
};

int g_boundCalls = 0;
void BoundButton() { ++g_boundCalls; }
// Registration alone is done here; the settings in the bound-button test name the same assembly,
// type and method to select it. The path "Tools/Reset" means a button Reset inside a group Tools.
DEBUG_PANEL_BUTTON("Tests.Bound,tests", "Reset", &BoundButton,
                   Binding::DebugPanelButtonAttribute("DebugPanel", "console", "Tools/Reset"));
// AllowToCreateGroups is assigned after construction, hence the lambda. With it off, the group
// "Missing" is not created and the button is reported instead.
DEBUG_PANEL_BUTTON("Tests.Bound,tests", "Deep", &BoundButton, [] {
  Binding::DebugPanelButtonAttribute a("DebugPanel", "commands", "Missing/Deep");
  a.AllowToCreateGroups = false;
  return a;
}());

class DebugPanelTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::AssetStore::LoadTexts({{"layout.json", LAYOUT}});
    TestProvider::populate = nullptr;
  }
  void TearDown() override {
    // The function may capture locals of the finished test by reference, so it must not stay
    // behind for the next one.
    TestProvider::populate = nullptr;
    DriverTest::TearDown();
  }
  // Builds a panel on a new object. The object is inactive while its parts are put together,
  // because the panel builds its tree on activation and needs the provider, settings and layout by
  // then. Adding a DebugPanel to an active object builds it at once, as the test with missing
  // layout elements shows.
  DebugPanel* MakePanel(std::function<void(DebugPanel&)> populate, BaseSettings settings = BaseSettings::Default()) {
    TestProvider::populate = std::move(populate);
    host = engine::GameObject::Create("Panel");
    host->SetActive(false);
    host->AddComponent<TestProvider>();
    auto* panel = host->AddComponent<DebugPanel>();
    panel->Settings() = settings;
    panel->SetTreeAsset(engine::AssetStore::Get<PanelLayout>("layout"));
    host->SetActive(true);
    return panel;
  }
  engine::GameObject* host = nullptr;
};

TEST_F(DebugPanelTest, ProtocolBuildsTheTree) {
  int presses = 0;
  bool toggled = false;
  DebugPanel* panel = MakePanel([&](DebugPanel& p) {
    {
      // The group objects close their groups when they leave scope, in reverse order, so row ends
      // before currencies and the block ends back at the tab's root level.
      ContentProvider::Group currencies(p, GroupOptions::Vertical | GroupOptions::Expandable, "Currencies", false);
      ContentProvider::Group row(p, GroupOptions::Horizontal | GroupOptions::Borderless, true);
      p.AddButton("1k", [&] { ++presses; });
    }
    p.AddToggle("FPS", false, [&](bool v) { toggled = v; });
    // A tab can be opened only while no group is open, which is why the block above has to end
    // first.
    ContentProvider::TabGroup tab(p, "EXTRA");
    p.AddLabel("hello");
  });
  EXPECT_TRUE(log.Lines().empty());
  // The expected text fixes several rules: COMMANDS comes first and is selected, CONSOLE comes
  // last after the provider's own tab, and only the content of the selected tab lacks the hidden
  // class.
  EXPECT_EQ(Describe(*panel->Root()),
            "Root(TabsContainer(TabCOMMANDS'COMMANDS'[debug-panel-tab debug-panel-selected-tab], "
            "TabEXTRA'EXTRA'[debug-panel-tab], TabCONSOLE'CONSOLE'[debug-panel-tab]), "
            "ContentContainer(Group[debug-panel-group](ContentContainer[debug-panel-vertical]("
            "GroupCurrencies[debug-panel-group](Expander[debug-panel-group-expander](ContentContainer[debug-panel-vertical]("
            "Group[debug-panel-group borderless](ContentContainer[debug-panel-horizontal]('1k'[debug-panel-button])))))"
            ", 'FPS'[debug-panel-toggle])), "
            "Group[debug-panel-group hidden](ContentContainer[debug-panel-vertical]('hello')), "
            "GroupCONSOLE[debug-panel-group hidden](Label'CONSOLE', ContentContainer[debug-panel-vertical]("
            "Console[debug-panel-console](, ClearButton'Clear')))))");
  EXPECT_FALSE(panel->Shown());  // hidden at start
  auto* currencies = panel->Root()->Query<GroupElement>("GroupCurrencies");
  EXPECT_FALSE(currencies->Expanded());

  std::vector<Button*> buttons;
  // The search goes through nested groups, collapsed ones included. It stays inside the main tab,
  // so the console's ClearButton is not counted.
  panel->MainTabGroup()->Collect(buttons);
  ASSERT_EQ(buttons.size(), 1u);
  Button* button = buttons[0];
  // The clicks count although the panel is not shown and the surrounding group is collapsed.
  button->Click();
  button->Click();
  EXPECT_EQ(presses, 2);
  std::vector<Toggle*> toggles;
  panel->MainTabGroup()->Collect(toggles);
  toggles.at(0)->Click();
  EXPECT_TRUE(toggled);

  // Selecting a tab hides and disables the others' content; its own content can be clicked.
  panel->Tabs()[1]->Click();
  EXPECT_FALSE(panel->MainTabGroup()->Visible());
  // The button's tab is no longer visible, so the click is ignored and presses stays at 2.
  button->Click();
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(panel->Tabs()[1]->Content()->Visible());
}

TEST_F(DebugPanelTest, UnbalancedProtocolIsReportedAndTheRestStillShows) {
  struct Case {
    std::function<void(DebugPanel&)> populate;
    Strings errors;
  };
  const Case cases[] = {
      {[](DebugPanel& p) {
         p.BeginGroup(GroupOptions::Vertical, "Open", true);
         p.AddButton("still here", {});
       },
       {"EndGroup called less times than BeginGroup"}},
      {[](DebugPanel& p) { p.EndGroup(); }, {"EndGroup called more times than BeginGroup"}},
      {[](DebugPanel& p) {
         p.BeginGroup(GroupOptions::Vertical, true);
         // The tab is refused because a group is still open. Since it was not opened, there is no
         // second error about a missing EndTabGroup.
         p.BeginTabGroup("Nope");
         p.EndGroup();
       },
       {"BeginTabGroup can only be called inside of root group (When all child groups are closed)"}},
      {[](DebugPanel& p) { p.BeginTabGroup("Left open"); }, {"Tab group were not closed with EndTabGroup"}},
  };
  for (const Case& c : cases) {
    // The log collects errors across cases, so it is emptied to leave just those of the next
    // panel.
    log.Clear();
    MakePanel(c.populate);
    EXPECT_EQ(log.Texts(engine::LogType::Error), c.errors);
  }
  // Earlier panels stay enabled, and back() is the one made last. Its tab exists despite the
  // missing end call; the element's name is "Tab" plus the title.
  EXPECT_TRUE(DebugPanel::Enabled().back()->Root()->Query("TabLeft open"));
}

TEST_F(DebugPanelTest, MissingLayoutElementsStopTheBuild) {
  TestProvider::populate = nullptr;
  engine::GameObject* o = engine::GameObject::Create("Bare");
  // The object is active and has no layout, so the build runs and fails inside this call. Both
  // containers are missing, but the build stops at the first failed lookup and reports one error.
  o->AddComponent<DebugPanel>();
  EXPECT_EQ(log.Texts(engine::LogType::Error), Strings{"Query element with name ContentContainer not found"});
}

TEST_F(DebugPanelTest, ConsoleKeepsTheLatestEntriesFormatted) {
  DebugPanel* panel = MakePanel(nullptr);
  auto* console = panel->Root()->Query<ConsoleElement>("Console");
  ASSERT_TRUE(console);
  Logger* logger = console->GetLogger();
  // Drops whatever was logged before, so that the warning is the only entry.
  logger->Clear();
  engine::Log::Warning("low stock");
  ASSERT_EQ(logger->Logs().size(), 1u);
  // The time comes from the clock, so only its shape can be matched; the direct calls to Format()
  // below pass a fixed time and compare the full text.
  EXPECT_TRUE(std::regex_match(logger->Logs()[0], std::regex(R"(<color=yellow>\[\d\d:\d\d:\d\d W\] "low stock"\n</color>)")))
      << logger->Logs()[0];
  EXPECT_EQ(Logger::Format(engine::LogType::Error, "x", "at y", true, "12:00:00"), "<color=red>[12:00:00 E] \"x\"\nat y</color>");
  // The fourth argument decides whether the stack trace is included: here "at y" is left out, but
  // the line break after the message stays.
  EXPECT_EQ(Logger::Format(engine::LogType::Message, "x", "at y", false, "12:00:00"), "<color=white>[12:00:00 I] \"x\"\n</color>");

  // The warning and 100 messages make 101 entries for a limit of 100, so exactly the oldest one
  // goes.
  for (int i = 1; i <= 100; ++i) engine::Log::Message("line " + std::to_string(i));
  EXPECT_EQ(logger->CurrentLogsCount(), 100u);
  EXPECT_NE(logger->Logs().front().find("\"line 1\""), std::string::npos);  // the warning was pushed out
  EXPECT_NE(logger->Logs().back().find("\"line 100\""), std::string::npos);
  EXPECT_EQ(console->List()->Count(), 100u);
  auto [first, last] = console->List()->Visible(10.0f, 5.0f);
  EXPECT_EQ(first, 5u);  // two lines per entry
  EXPECT_EQ(last, 8u);

  // Hidden behind the commands tab, the console ignores clicks.
  auto* clear = panel->Root()->Query<Button>("ClearButton");
  clear->Click();
  EXPECT_EQ(logger->CurrentLogsCount(), 100u);

  // Selecting the console scrolls it to the end one frame later.
  panel->Tabs().back()->Click();
  EXPECT_FALSE(console->List()->TakeScrollToEnd());
  Step();
  EXPECT_TRUE(console->List()->TakeScrollToEnd());
  // The same click that was ignored before now works, because the console tab is selected.
  clear->Click();
  EXPECT_EQ(logger->CurrentLogsCount(), 0u);
}

TEST_F(DebugPanelTest, ThreeFingersToggleOnceThenAfterTwentyFrames) {
  DebugPanel* panel = MakePanel(nullptr);
  engine::PlatformInput::SetTouchCount(3);
  std::vector<int> toggles;
  bool shown = panel->Shown();
  for (int frame = 0; frame < 45; ++frame) {
    Step();
    // A frame is recorded only when visibility differs from the frame before, so the list holds
    // the moments of toggling and not the time shown.
    if (panel->Shown() != shown) toggles.push_back(frame);
    shown = panel->Shown();
  }
  // The fingers stay down for all 45 frames. After a toggle 20 frames pass without one and the
  // next frame toggles again, which gives steps of 21.
  EXPECT_EQ(toggles, (std::vector<int>{0, 21, 42}));
  // Lifts the fingers so that the key is the only input left for the next check.
  engine::PlatformInput::SetTouchCount(0);

  // The hide key toggles it too.
  shown = panel->Shown();
  engine::PlatformInput::PressKey(engine::KeyCode::Escape);
  Step();
  engine::PlatformInput::ReleaseKey(engine::KeyCode::Escape);
  EXPECT_NE(panel->Shown(), shown);
}

TEST_F(DebugPanelTest, BoundButtonsJoinTheirTabAndMissingGroupsAreReported) {
  engine::AssetStore::LoadTexts({{"settings.json", R"({"assets": [{"id": "dp", "type": "DebugPanelProjectSettings",
      "fields": {"_staticBindedMethods": [{"assembly": "tests", "type": "Tests.Bound", "method": "Reset"},
                                          {"assembly": "tests", "type": "Tests.Bound", "method": "Deep"}]}}]})"}});
  // The settings must be loaded before this call, and the call must come before the panel is
  // built, as the buttons are added during the build.
  Binding::DebugPanelStaticBinder::Init_Build();
  DebugPanel* panel = MakePanel(nullptr);
  // Only Deep fails; Reset may create its group. The message shows the tab as written in the
  // attribute, with "Tab" in front.
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            Strings{"Missing hierarchy for Tabcommands/Missing/Deep. You might want to enable _allowToCreateNewGroups"});
  // "console" matches the CONSOLE tab whatever the case; the group Tools was created there.
  auto* consoleGroup = panel->Tabs().back()->Content();
  auto* reset = consoleGroup->Query<Button>("Reset");
  ASSERT_TRUE(reset);
  ASSERT_TRUE(consoleGroup->Query<GroupElement>("GroupTools"));
  g_boundCalls = 0;
  // The console tab starts hidden and hidden content ignores clicks, so it has to be selected
  // first.
  panel->Tabs().back()->Click();
  reset->Click();
  EXPECT_EQ(g_boundCalls, 1);
}

TEST_F(DebugPanelTest, DropdownsRefetchAndRepeatButtonsRepeat) {
  std::vector<std::string> choices{"a", "b"};
  int selected = -1, repeats = 0;
  DebugPanel* panel = MakePanel([&](DebugPanel& p) {
    // The dropdown gets a function instead of a list, so it can ask for the choices again later.
    p.AddDropdown("Level", [&] { return choices; }, [&](int i) { selected = i; }, 0);
    p.AddRepeatButton("More", [&] { ++repeats; }, 0.5f, 0.1f);
  });
  std::vector<Dropdown*> dropdowns;
  panel->Root()->Collect(dropdowns);
  ASSERT_EQ(dropdowns.size(), 1u);
  choices.push_back("c");
  // The longer list is not seen yet; pressing the dropdown is what fetches it again.
  EXPECT_EQ(dropdowns[0]->Choices().size(), 2u);
  dropdowns[0]->Press();
  EXPECT_EQ(dropdowns[0]->Choices().size(), 3u);
  dropdowns[0]->Select(2);
  EXPECT_EQ(selected, 2);

  std::vector<RepeatButton*> repeaters;
  panel->Root()->Collect(repeaters);
  repeaters[0]->Press();
  // Held time adds up over calls: 0.45 s is still below the first delay of 0.5 s, so nothing
  // fires.
  repeaters[0]->Hold(0.45f);
  EXPECT_EQ(repeats, 0);
  repeaters[0]->Hold(0.3f);  // 0.75 s: at 0.5, 0.6 and 0.7
  EXPECT_EQ(repeats, 3);
  repeaters[0]->Release();
  // After the release even a full second of holding adds no calls.
  repeaters[0]->Hold(1.0f);
  EXPECT_EQ(repeats, 3);
}

TEST(DebugPanelButtonAttributeTest, PathsSplitAndJoin) {
  using Binding::DebugPanelButtonAttribute;
  // Empty segments from leading, trailing or doubled slashes are dropped.
  EXPECT_EQ(DebugPanelButtonAttribute("/a//b/").path, (Strings{"a", "b"}));
  // The button's name is appended to its groups as the last part of the path.
  EXPECT_EQ(DebugPanelButtonAttribute(Strings{"g1", "g2"}, "btn").path, (Strings{"g1", "g2", "btn"}));
  DebugPanelButtonAttribute full("panel", "tab", Strings{"g"}, "b");
  EXPECT_EQ(full.debugPanelName, "panel");
  EXPECT_EQ(full.tab, "tab");
  EXPECT_EQ(full.path, (Strings{"g", "b"}));
  EXPECT_TRUE(DebugPanelButtonAttribute().path.empty());
}

}  // namespace
