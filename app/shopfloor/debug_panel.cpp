/*
 * Tracks whether the debug panel shows and builds the level controls it offers. OnFrame runs in
 * the world's draw step and toggles the framework's panel when one is enabled, otherwise a flag of
 * its own; Visible reads from the same place. LevelControls gathers a new list on each call, first
 * from the enabled world graph overlays, then from the scene observers.
 */
#include "app/shopfloor/debug_panel.h"

#include "debug/debug_panel.h"
#include "engine/input.h"
#include "game/integrations/scenes_observer.h"
#include "scene_management/debug/world_graph_manager_gui.h"
#include "scene_management/world_graph_manager.h"

namespace shopfloor {
namespace Debug = corvane::SceneManagement::Runtime::Debug;
namespace SM = corvane::SceneManagement::Runtime;
using corvane::PeltaIntegration::ScenesObserver;
using FrameworkPanel = corvane::Core::Runtime::Debugging::DebugPanel;

namespace {
bool HasNextLevel() {
  SM::SceneHandle* next = nullptr;
  SM::WorldGraphManager* manager = SM::WorldGraphManager::CurrentManager();
  return manager && manager->TryGetNextLevel(next);
}
}  // namespace

DebugPanel::DebugPanel(engine::World& world, bool visible)
    : _world(world), _visible(visible), _showAtStart(visible) {
  _world.onDraw.Add<&DebugPanel::OnFrame>(this);
}

// The world's callback points at this object, so it is removed here, and the world has to outlive
// the panel.
DebugPanel::~DebugPanel() { _world.onDraw.Remove<&DebugPanel::OnFrame>(this); }

FrameworkPanel* DebugPanel::Panel() {
  const auto& panels = FrameworkPanel::Enabled();
  return panels.empty() ? nullptr : panels.front();
}

bool DebugPanel::Visible() const {
  FrameworkPanel* panel = Panel();
  return panel ? panel->Shown() : _visible;
}

void DebugPanel::OnFrame() {
  FrameworkPanel* panel = Panel();
  // The start request waits until a panel exists and is then applied once. ToggleDrawing would
  // hide a panel that already shows, hence the check.
  if (panel && _showAtStart) {
    if (!panel->Shown()) panel->ToggleDrawing();
    _showAtStart = false;
  }
  if (!engine::PlatformInput::GetKeyDown(engine::KeyCode::F1)) return;
  if (panel)
    panel->ToggleDrawing();
  else
    _visible = !_visible;
}

std::vector<DebugPanel::LevelControl> DebugPanel::LevelControls() const {
  using Kind = LevelControl::Kind;
  std::vector<LevelControl> out;
  // The button for the next level is recognised by its action, not by its text, so a new caption
  // does not break the filter.
  const engine::Action loadNext(&SM::WorldGraphManager::TryLoadNextLevel);
  const bool hasNext = HasNextLevel();
  for (Debug::WorldGraphManagerGUI* gui : Debug::WorldGraphManagerGUI::Enabled()) {
    auto controls = gui->Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto& c = controls[i];
      if (c.kind == Debug::WorldGraphManagerGUI::Control::Kind::Label) {
        out.push_back({Kind::Label, c.text, true, {}});
      } else if (hasNext || !(c.onClick == loadNext)) {
        // The press holds a bare overlay pointer and a control index, so it is good only while
        // both still match.
        out.push_back({Kind::Button, c.text, true, [gui, i] { gui->Press(i); }});
      }
    }
  }
  for (ScenesObserver* observer : ScenesObserver::Observers()) {
    for (auto& c : observer->Controls()) {
      // Copied because the press outlives the loop's reference; an empty action makes the press do
      // nothing.
      engine::Action click = c.onClick;
      out.push_back({Kind::Button, c.text, c.enabled, [click] {
                       if (click) click();
                     }});
    }
  }
  return out;
}

}  // namespace shopfloor
