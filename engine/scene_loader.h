// Loading and unloading scenes by name, singly or additively, at once or over frames. A scene
// comes from the asset store (a JSON scene) or from a builder registered by code.
// A single load unloads every loaded scene but the persistent one and makes the new scene
// active; an additive load leaves the active scene as it is (unless there is none).
// Asynchronous work completes in the next frame, after the per-frame calls: the scene-loaded
// notification is raised before the operation reports done.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async_operation.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace engine {

class SceneLoader {
 public:
  // A scene made by code (tests, generated content): build creates its root objects.
  static void Register(const std::string& name, std::function<void()> build, int buildIndex = -1);
  static bool Exists(const std::string& name);
  // The scenes with a build index (code-built and authored), by index: the build list.
  static std::vector<std::pair<int, std::string>> BuildList();

  static Scene Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool Unload(Scene scene);
  static AsyncOperationPtr UnloadAsync(Scene scene);

  static Scene ActiveScene();
  static bool SetActiveScene(Scene scene);
  static std::vector<Scene> LoadedScenes();
  static Scene FindLoaded(const std::string& name);

  static Event<Scene, LoadSceneMode>& SceneLoaded();
  static Event<Scene>& SceneUnloaded();
  static Event<Scene, Scene>& ActiveSceneChanged();
};

}  // namespace engine
