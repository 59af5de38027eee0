/*
 * Lists the configured managers as borrowed module pointers for the start-up sequence.
 */
#include "scene_management/world_graph_project_settings.h"

#include "engine/type_registration.h"
#include "scene_management/world_graph_manager.h"

namespace corvane::SceneManagement::Runtime {

ENGINE_REGISTER_TYPE(WorldGraphProjectSettings, "WorldGraphProjectSettings");

std::vector<ISceneManagerModule*> WorldGraphProjectSettings::GetSceneManagerModules() const {
  std::vector<ISceneManagerModule*> modules;
  // Empty entries are dropped, so a caller can use each pointer without a null check.
  for (auto& manager : _managers)
    if (manager) modules.push_back(manager.Get());
  return modules;
}

}  // namespace corvane::SceneManagement::Runtime
