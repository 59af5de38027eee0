/*
 * Checks two UI components against the fixture's chain of levels l1, l2 and l3: buttons that
 * trigger a workflow action and dim when it is not available, and a debug overlay that logs
 * workflow events and offers its own controls. Each test creates its components before StartFlow,
 * to see them without a manager and to have them subscribed before the first load. It then
 * triggers actions, lets the loads settle and compares button states, control lists or log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "scene_management/debug/world_graph_manager_gui.h"
#include "scene_management/world_graph_event_invoke_button.h"
#include "tests/scene_management/level_flow_fixture.h"

namespace {
using corvane::SceneManagement::Runtime::WorldGraphManager;
using corvane::SceneManagement::Runtime::Debug::WorldGraphManagerGUI;
using Game::Scripts::Runtime::WorldGraphEventInvokeButton;
using scene_flow_test::LevelFlowTest;
using Strings = std::vector<std::string>;

// A button object as authored: button, canvas group and the invoke button of one type.
WorldGraphEventInvokeButton* MakeButton(WorldGraphEventInvokeButton::Type type) {
  engine::GameObject* object = engine::GameObject::Create("button");
  // Kept inactive while it is put together, so the invoke button is first enabled with its sibling
  // components and its type in place.
  object->SetActive(false);
  object->AddComponent<engine::ui::Button>();
  object->AddComponent<engine::ui::CanvasGroup>();
  auto* button = object->AddComponent<WorldGraphEventInvokeButton>();
  const engine::TypeInfo* info = engine::TypeRegistry::Of(*button);
  // LoadFields needs a context for asset references; the only field passed is a number, so
  // resolving to null is enough.
  struct NoRefs : engine::LoadContext {
    engine::Object* Resolve(const engine::Json&) override { return nullptr; }
  } ctx;
  engine::LoadFields(info->fields, button, {{"_type", static_cast<int>(type)}}, ctx);
  // Level loads replace scenes, and the button has to outlive them.
  engine::GameObject::DontDestroyOnLoad(object);
  object->SetActive(true);
  return button;
}

struct State {
  bool interactable;
  float alpha;
  bool operator==(const State&) const = default;
};
State StateOf(WorldGraphEventInvokeButton* b) {
  auto* group = b->GetComponent<engine::ui::CanvasGroup>();
  return {group->Interactable(), group->Alpha()};
}
// Found by GoogleTest through its argument type, so a failed comparison prints "off 0.5" rather
// than raw bytes.
void PrintTo(const State& s, std::ostream* os) { *os << (s.interactable ? "on " : "off ") << s.alpha; }

TEST_F(LevelFlowTest, InvokeButtonsFollowTheWorkflow) {
  using Type = WorldGraphEventInvokeButton::Type;
  auto* next = MakeButton(Type::LoadNext);
  auto* previous = MakeButton(Type::LoadPrevious);
  auto* reload = MakeButton(Type::Reload);
  const State on{true, 1.0f}, off{false, 0.5f};
  EXPECT_EQ(StateOf(reload), off);  // no manager yet

  log.Clear();
  // Invoking the event directly reaches the handler even though the button is not interactable,
  // which is how the missing manager gets reported.
  next->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(log.Texts(), (Strings{"<b>WorldGraphEventInvokeButton</b>: can't invoke event, current manager is null"}));

  StartFlow();
  Settle();
  EXPECT_EQ(StateOf(next), on);
  EXPECT_EQ(StateOf(previous), off);  // the entry of an ending chain
  EXPECT_EQ(StateOf(reload), on);

  // While the level loads the buttons are off (the buttons refresh first: they subscribed first).
  std::vector<State> whileLoading;
  // Samples the state in the middle of the load, which cannot be seen after Settle. One click
  // starts one load, so exactly one sample is expected.
  WorldGraphManager::Level.BeforeLoad.Add(
      [&](WorldGraphManager*, corvane::SceneManagement::Runtime::SceneHandle*) { whileLoading.push_back(StateOf(reload)); });
  next->GetComponent<engine::ui::Button>()->onClick.Invoke();
  Settle();
  EXPECT_EQ(whileLoading, (std::vector<State>{off}));
  EXPECT_EQ(WorldGraphManager::Level.Handle()->Name(), "l2");
  EXPECT_EQ(StateOf(previous), on);

  next->GetComponent<engine::ui::Button>()->onClick.Invoke();
  Settle();
  // The last level of a chain that ends.
  EXPECT_EQ(WorldGraphManager::Level.Handle()->Name(), "l3");
  // l3 has no connection onward, so there is nothing next to load, but it can still be reloaded.
  EXPECT_EQ(StateOf(next), off);
  EXPECT_EQ(StateOf(reload), on);
}

TEST_F(LevelFlowTest, DebugOverlayLogsTheWorkflowAndListsItsControls) {
  engine::GameObject* object = engine::GameObject::Create("debug");
  engine::GameObject::DontDestroyOnLoad(object);
  auto* gui = object->AddComponent<WorldGraphManagerGUI>();
  EXPECT_EQ(WorldGraphManagerGUI::Enabled(), (std::vector<WorldGraphManagerGUI*>{gui}));

  // Asks for the controls again on each call, so the result follows the current state.
  auto labels = [gui] {
    Strings out;
    for (auto& c : gui->Controls())
      if (c.kind == WorldGraphManagerGUI::Control::Kind::Label) out.push_back(c.text);
    return out;
  };
  EXPECT_EQ(labels(), (Strings{"Loaded level scene: ", "Loaded level handle: ", "Loaded environment scene: ",
                               "Loaded environment handle: ", "Current graph manager: "}));

  StartFlow();
  Settle();
  manager->CompleteLevel();
  // Completing l1 did not leave it, so the reload is of l1 and not of l2.
  manager->ReloadLevel();
  Settle();
  Strings lines;
  // Keeps only the overlay's own lines, which start with the yellow tag; other log messages are
  // not part of the comparison.
  for (auto& text : log.Texts())
    if (text.rfind("<b><color=yellow>", 0) == 0) lines.push_back(text);
  const std::string p = "<b><color=yellow>Levels</color></b>: ";
  // A reload loads the environment again as well as the level, so the four load lines appear a
  // second time.
  EXPECT_EQ(lines, (Strings{p + "Before environment loaded. Handle env", p + "After environment loaded. Handle env, scene Env",
                            p + "Before level loaded. Handle l1", p + "After level loaded. Handle l1, scene L1",
                            p + "Before level completed. Handle l1, scene L1", p + "After level completed. Handle l1, scene L1",
                            p + "Before level reload. Handle l1, scene L1",
                            p + "Before environment loaded. Handle env", p + "After environment loaded. Handle env, scene Env",
                            p + "Before level loaded. Handle l1", p + "After level loaded. Handle l1, scene L1"}));

  std::vector<WorldGraphManagerGUI::Control> controls = gui->Controls();
  // Three buttons and five labels. There is no button for the previous level, since l1 is the
  // entry of a chain that ends.
  ASSERT_EQ(controls.size(), 8u);
  Strings texts;
  for (auto& c : controls) texts.push_back(c.text);
  EXPECT_EQ(texts, (Strings{"Load next", "Reload", "Complete", "Loaded level scene: L1", "Loaded level handle: l1",
                            "Loaded environment scene: Env", "Loaded environment handle: env",
                            "Current graph manager: Levels"}));
  EXPECT_EQ(controls[0].y, 160.0f);
  // Rows are 110 apart, a height of 100 plus a gap of 10, so the eighth starts at 160 + 770 = 930.
  EXPECT_EQ(controls[7].y, 160.0f + 7 * 110.0f);
  EXPECT_EQ(controls[0].x, 50.0f);
  EXPECT_EQ(controls[0].width, 800.0f);
  EXPECT_EQ(controls[0].height, 100.0f);
  EXPECT_EQ(controls[0].fontSize, 36);

  // The index is the position in the list from Controls.
  gui->Press(0);  // "Load next"
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle()->Name(), "l2");

  // An inactive overlay leaves the enabled list and stops logging, so the completion below adds
  // nothing to the log.
  object->SetActive(false);
  EXPECT_TRUE(WorldGraphManagerGUI::Enabled().empty());
  log.Clear();
  manager->CompleteLevel();
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
