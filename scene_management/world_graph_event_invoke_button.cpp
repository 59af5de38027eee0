/*
 * Ties one UI button to one operation of the current world graph manager. Awake makes sure of the
 * button and canvas group and hooks up the click; while enabled, the component listens to the
 * Level slot's load events and recomputes its interactable state on each. A click goes through
 * Call to the manager's static Try methods.
 */
#include "scene_management/world_graph_event_invoke_button.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"
#include "engine/ui/button.h"
#include "scene_management/world_graph_manager.h"

namespace Game::Scripts::Runtime {

using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::WorldGraphManager;

ENGINE_REGISTER_TYPE(WorldGraphEventInvokeButton, "WorldGraphEventInvokeButton");

namespace {
template <class T>
T* GetOrAdd(engine::GameObject* object) {
  if (T* existing = object->GetComponent<T>()) return existing;
  return object->AddComponent<T>();
}
}  // namespace

void WorldGraphEventInvokeButton::Awake() {
  // Bound in Awake rather than OnEnable, so that enabling the object again does not add the
  // listener a second time.
  GetOrAdd<engine::ui::Button>(GetGameObject())->onClick.Add<&WorldGraphEventInvokeButton::Call>(this);
  _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetOrAdd<engine::ui::CanvasGroup>(GetGameObject()));
}

void WorldGraphEventInvokeButton::OnEnable() {
  _afterLoad = WorldGraphManager::Level.AfterLoad.Subscribe<&WorldGraphEventInvokeButton::OnLevelAfterLoad>(this);
  _beforeLoad = WorldGraphManager::Level.BeforeLoad.Subscribe<&WorldGraphEventInvokeButton::OnLevelBeforeLoad>(this);
  // Level events raised while the component was disabled were missed, so the state is worked out
  // afresh.
  RefreshState();
}

void WorldGraphEventInvokeButton::OnDisable() {
  _afterLoad.Release();
  _beforeLoad.Release();
}

void WorldGraphEventInvokeButton::RefreshState() {
  bool busy = WorldGraphManager::Level.Loading() || WorldGraphManager::Environment.Loading();
  WorldGraphManager* manager = WorldGraphManager::CurrentManager();
  bool on = false;
  if (manager) {
    SceneHandle* level = nullptr;
    switch (_type) {
      // busy is tested first, so no neighbour is looked up in the graph during a load.
      case Type::LoadNext: on = !busy && manager->TryGetNextLevel(level); break;
      case Type::LoadPrevious: on = !busy && manager->TryGetPreviousLevel(level); break;
      case Type::Reload:
      case Type::Complete: on = !busy; break;
    }
  }
  if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetInteractable(on);
    group->SetAlpha(on ? 1.0f : _disabledAlpha);
  }
}

void WorldGraphEventInvokeButton::Call() {
  // The Try methods throw when no manager is current; this check turns a click in that state into
  // a log line.
  if (!WorldGraphManager::CurrentManager()) {
    engine::Log::Message("<b>WorldGraphEventInvokeButton</b>: can't invoke event, current manager is null", this);
    return;
  }
  switch (_type) {
    case Type::Reload: WorldGraphManager::TryReloadLevel(); break;
    case Type::LoadNext: WorldGraphManager::TryLoadNextLevel(); break;
    case Type::Complete: WorldGraphManager::TryCompleteLevel(); break;
    case Type::LoadPrevious: WorldGraphManager::TryLoadPreviousLevel(); break;
  }
}

}  // namespace Game::Scripts::Runtime
