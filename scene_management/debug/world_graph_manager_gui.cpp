/*
 * Logs the world graph's level and environment events and offers a small panel of buttons and
 * labels for driving and inspecting it. While the component is enabled, its subscriptions route
 * each event to a handler that formats one line and passes it to Write. The panel is separate from
 * that path: Controls builds it afresh from the static state of WorldGraphManager, and Press
 * builds it again to find the button to run.
 */
#include "scene_management/debug/world_graph_manager_gui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/type_registration.h"
#include "scene_management/world_graph_manager.h"

namespace corvane::SceneManagement::Runtime::Debug {
namespace {
// A null object or an absent scene gives an empty name, so labels and log lines still work when
// nothing is loaded.
std::string NameOf(const engine::Object* o) { return o ? o->Name() : std::string(); }
std::string NameOf(const std::optional<engine::Scene>& scene) { return scene ? scene->Name() : std::string(); }

// The text is passed as an argument and not as part of the format string, so braces in a scene or
// handle name are printed as they are.
void Write(WorldGraphManager* manager, const std::string& text) {
  engine::Log::Message(fmt::format("<b><color=yellow>{0}</color></b>: {1}", NameOf(manager), text));
}
}  // namespace

ENGINE_REGISTER_TYPE(WorldGraphManagerGUI, "WorldGraphManagerGUI");

const std::vector<WorldGraphManagerGUI*>& WorldGraphManagerGUI::Enabled() {
  return engine::EnabledInstances<WorldGraphManagerGUI>::All();
}

void WorldGraphManagerGUI::OnEnable() {
  // Puts this object in the list that Enabled() returns, until OnDisable takes it out.
  _enabled.Join(this);
  _subscriptions = {
      WorldGraphManager::Level.BeforeLoad.Subscribe<&WorldGraphManagerGUI::LevelBeforeLoad>(this),
      WorldGraphManager::Level.AfterLoad.Subscribe<&WorldGraphManagerGUI::LevelAfterLoad>(this),
      WorldGraphManager::Environment.BeforeLoad.Subscribe<&WorldGraphManagerGUI::EnvironmentBeforeLoad>(this),
      WorldGraphManager::Environment.AfterLoad.Subscribe<&WorldGraphManagerGUI::EnvironmentAfterLoad>(this),
      WorldGraphManager::BeforeLevelCompletion.Subscribe<&WorldGraphManagerGUI::BeforeCompletion>(this),
      WorldGraphManager::AfterLevelCompletion.Subscribe<&WorldGraphManagerGUI::AfterCompletion>(this),
      WorldGraphManager::BeforeLevelReload.Subscribe<&WorldGraphManagerGUI::BeforeReload>(this),
  };
}

// Reverses OnEnable: leaves the list of enabled instances and replaces the stored subscriptions
// with an empty set.
void WorldGraphManagerGUI::OnDisable() {
  _enabled.Leave();
  _subscriptions = {};
}

void WorldGraphManagerGUI::LevelBeforeLoad(WorldGraphManager* manager, SceneHandle* handle) {
  Write(manager, fmt::format("Before level loaded. Handle {0}", NameOf(handle)));
}
void WorldGraphManagerGUI::LevelAfterLoad(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene) {
  Write(manager, fmt::format("After level loaded. Handle {0}, scene {1}", NameOf(handle), scene.Name()));
}
void WorldGraphManagerGUI::EnvironmentBeforeLoad(WorldGraphManager* manager, SceneHandle* handle) {
  Write(manager, fmt::format("Before environment loaded. Handle {0}", NameOf(handle)));
}
void WorldGraphManagerGUI::EnvironmentAfterLoad(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene) {
  Write(manager, fmt::format("After environment loaded. Handle {0}, scene {1}", NameOf(handle), scene.Name()));
}
void WorldGraphManagerGUI::BeforeCompletion(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene) {
  Write(manager, fmt::format("Before level completed. Handle {0}, scene {1}", NameOf(handle), scene.Name()));
}
void WorldGraphManagerGUI::AfterCompletion(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene) {
  Write(manager, fmt::format("After level completed. Handle {0}, scene {1}", NameOf(handle), scene.Name()));
}
void WorldGraphManagerGUI::BeforeReload(WorldGraphManager* manager, SceneHandle* handle, engine::Scene scene) {
  Write(manager, fmt::format("Before level reload. Handle {0}, scene {1}", NameOf(handle), scene.Name()));
}

// The names are read at the moment of the call, so a caller must ask again to see a newly loaded
// level. The order matters too, since Press addresses a control by its index: buttons are 0 to 2,
// labels 3 to 7.
std::vector<WorldGraphManagerGUI::Control> WorldGraphManagerGUI::Controls() const {
  std::vector<Control> controls;
  float y = FIRST_Y;
  auto add = [&](Control::Kind kind, std::string text, engine::Action onClick = {}) {
    // The step comes before the placement, so the first control sits at FIRST_Y + STEP_Y and the
    // third at FIRST_Y + 3 * STEP_Y.
    y += STEP_Y;
    controls.push_back({kind, std::move(text), X, y, WIDTH, HEIGHT, FONT_SIZE, std::move(onClick)});
  };
  add(Control::Kind::Button, "Load next", &WorldGraphManager::TryLoadNextLevel);
  add(Control::Kind::Button, "Reload", &WorldGraphManager::TryReloadLevel);
  add(Control::Kind::Button, "Complete", &WorldGraphManager::TryCompleteLevel);
  add(Control::Kind::Label, "Loaded level scene: " + NameOf(WorldGraphManager::Level.Scene()));
  add(Control::Kind::Label, "Loaded level handle: " + NameOf(WorldGraphManager::Level.Handle()));
  add(Control::Kind::Label, "Loaded environment scene: " + NameOf(WorldGraphManager::Environment.Scene()));
  add(Control::Kind::Label, "Loaded environment handle: " + NameOf(WorldGraphManager::Environment.Handle()));
  add(Control::Kind::Label, "Current graph manager: " + NameOf(WorldGraphManager::CurrentManager()));
  return controls;
}

// Index 1 runs "Reload"; index 3 is a label and index 8 is past the end, so both return without
// effect.
void WorldGraphManagerGUI::Press(std::size_t index) const {
  std::vector<Control> controls = Controls();
  if (index >= controls.size() || controls[index].kind != Control::Kind::Button) return;
  try {
    controls[index].onClick();
  } catch (const std::exception& e) {
    // A failing button action ends here as a log entry tied to this object, and the caller of
    // Press does not see the exception.
    engine::Log::Exception(e, this);
  }
}

}  // namespace corvane::SceneManagement::Runtime::Debug
