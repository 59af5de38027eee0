// The scene manager: the scene flow's thin layer over the engine's scene loader. It loads and
// unloads scenes by handle, runs one-shot callbacks when a scene has loaded, tracks the
// handle of the scene it made active, holds the scene-manager modules, owns the persistent
// "scene_manager_engine" object on which every scene-flow routine runs, and formats the
// scene flow's log lines. The start-up sequence that fills the module list is in
// scene_manager_init.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "scene_management/scene_handle.h"
#include "scene_management/scene_manager_module.h"

namespace corvane::SceneManagement::Runtime {

class WorldGraphProjectSettings;

// The paths of the loaded scenes in the loader's order; the count is read again at every step.
class LoadedScenesPaths {
 public:
  struct End {};
  class Iterator {
   public:
    std::string operator*() const;
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    bool operator!=(End) const;

   private:
    std::size_t _index = 0;
  };
  Iterator begin() const { return {}; }
  End end() const { return {}; }
};

class SceneManager {
 public:
  using SceneLoadCallback = engine::Delegate<void(engine::Scene, engine::LoadSceneMode)>;

  // The log source of the scene manager's own lines; its name is "SceneManager".
  class Logger : public engine::Object {
   public:
    Logger() { SetName("SceneManager"); }
  };

  // The component on the persistent "scene_manager_engine" object; scene-flow routines run
  // on it and it announces its destruction (the end of the run).
  class Engine : public engine::Component {
   public:
    static Engine* Create();
    static Engine* Instance();
    static void RegisterOnDestroy(engine::Action onDestroy);
    // Starts routine on the engine object; other routines can wait for the handle.
    static engine::RoutineHandle RunRoutine(engine::Routine routine);

   protected:
    void OnDestroy() override;

   private:
    engine::Event<> _onDestroy;
  };

  // Loads the handle's scene at once (done before the next frame begins).
  static engine::Scene LoadScene(const SceneHandle& handle, engine::LoadSceneMode loadMode);
  // Loads the handle's scene over frames; onLoad runs at the scene-loaded notification.
  static engine::Routine LoadSceneAsync(const SceneHandle& handle, engine::LoadSceneMode loadMode,
                                        SceneLoadCallback onLoad = {});
  static engine::Routine UnloadSceneAsync(engine::Scene scene);
  static LoadedScenesPaths GetLoadedScenesPaths() { return {}; }
  static void LoadScenesAdditive(const std::vector<SceneHandle*>& handles);

  static bool Compare(const SceneHandle& handle, engine::Scene scene);
  // The handle has a reference and its path equals path, ignoring case.
  static bool Compare(const SceneHandle& handle, std::string_view path);
  static bool Compare(std::string_view pathA, std::string_view pathB);
  // The handles of original, in order, whose path is not one of except (exact comparison).
  static std::vector<SceneHandle*> Except(const std::vector<SceneHandle*>& original,
                                          const std::vector<engine::Scene>& except);
  static std::vector<SceneHandle*> Except(const std::vector<SceneHandle*>& original,
                                          const std::vector<std::string>& except);

  // One line "{class of from} ({name of from}): {message}" with from as context.
  static void Log(std::string_view message, const engine::Object* from,
                  engine::LogType logType = engine::LogType::Message);

  static bool SetActiveScene(engine::Scene scene, SceneHandle* handle);
  static bool SetActiveScene(SceneHandle& handle);
  static engine::Scene GetActiveScene();
  // The loaded scene with the handle's path; the invalid scene when there is none.
  static engine::Scene GetSceneFromHandle(const SceneHandle& handle);
  // The handle whose scene the scene manager last made active, while that scene stays active.
  static SceneHandle* ActiveHandle();

  static const std::vector<ISceneManagerModule*>& Modules();
  template <class T>
  static bool TryGetModule(T*& module) {
    for (ISceneManagerModule* m : Modules())
      if (auto* t = dynamic_cast<T*>(m)) {
        module = t;
        return true;
      }
    module = nullptr;
    return false;
  }
  static WorldGraphProjectSettings* settings();
  static const Logger& logger();

  // After-first-scene hook: takes the settings; runs the init sequence when they ask for it.
  static void Init();
  // The start-up sequence (once per run): modules, notifications, engine object, start scenes.
  static void ExecuteInitSequence();

  // Engine notifications, subscribed by the init sequence.
  static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  static void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);
};

}  // namespace corvane::SceneManagement::Runtime
