/*
 * Completes the running level when its content opens, then loads the next level after a delay.
 * Nothing happens on a plain load of already opened content.
 */
#include "game/interactions/openable/openable_level_completion.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"
#include "scene_management/world_graph_manager.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::WorldGraphManager;

ENGINE_REGISTER_TYPE(OpenableLevelCompletion, "OpenableLevelCompletion");

void OpenableLevelCompletion::OnContentOpened() {
  if (!WorldGraphManager::CurrentManager() || WorldGraphManager::IsLoading()) {
    engine::Log::Error("OpenableLevelCompletion on " + GetGameObject()->Name() + ": no level is running to complete.",
                       GetGameObject());
    return;
  }
  WorldGraphManager::TryCompleteLevel();
  // The callback captures nothing, so it does not depend on this component still existing. It asks
  // for the manager afresh and does nothing if a load is under way or no next level exists.
  corvane::Common::Runtime::DelayedCall::WaitForSeconds(_delay, +[] {
    WorldGraphManager* manager = WorldGraphManager::CurrentManager();
    SceneHandle* next = nullptr;
    if (manager && !WorldGraphManager::IsLoading() && manager->TryGetNextLevel(next)) WorldGraphManager::TryLoadNextLevel();
  });
}

}  // namespace Game::Scripts::Runtime::Interactions::Openable
