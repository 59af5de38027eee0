// The scene manager's static state, shared by its source files and reset between runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scene_management/scene_manager.h"

namespace corvane::SceneManagement::Runtime::detail {

struct SceneManagerState {
  SceneManager::Logger logger;
  std::map<std::string, std::vector<SceneManager::SceneLoadCallback>> loadCallbacks;
  engine::Ref<SceneHandle> activeHandle;
  std::vector<ISceneManagerModule*> modules;
  WorldGraphProjectSettings* settings = nullptr;
  engine::Ref<SceneManager::Engine> engine;
  bool initSequenceExecuted = false;
};

SceneManagerState& State();

}  // namespace corvane::SceneManagement::Runtime::detail
