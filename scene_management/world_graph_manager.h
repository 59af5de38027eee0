// The world graph manager: the scene-manager module that loads levels of a world graph, each
// with its optional environment scene, reloads and completes them, moves to the next or
// previous level, keeps the player's progress in value providers and announces every step.
//
// A level change raises, in this order: Environment.BeforeLoad, Environment.AfterLoad (only
// for a level with an environment), Level.BeforeLoad, Level.AfterLoad. At most one level
// and one environment are loaded by the managers; a level load first unloads both, raising
// Level.BeforeUnload, then Environment.BeforeUnload, each while its scene is still whole (the
// last moment a level's objects can be read, to keep what the player did there). While a
// load runs (from LoadLevel until its routine ends) every other LoadLevel is refused.
//
// Decision: a level whose scene, or whose environment's scene, is not in the content is
// refused with an error line before anything changes; Init reports every such handle of the
// graph once, so broken authored data shows at start-up; a saved level that cannot be loaded
// gives way to the entry level.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/event.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "mvvm/value_provider.h"
#include "scene_management/scene_handle.h"
#include "scene_management/scene_manager_module.h"
#include "scene_management/world_graph.h"
#include "scene_management/world_graph_resolver.h"
#include "scene_management/world_graph_selector.h"

namespace corvane::SceneManagement::Runtime {

class WorldGraphManager : public SceneManagerModuleBase {
 public:
  using EventCallback = engine::Delegate<void(WorldGraphManager*)>;
  using HandleEventCallback = engine::Delegate<void(WorldGraphManager*, SceneHandle*)>;
  using SceneEventCallback = engine::Delegate<void(WorldGraphManager*, engine::Scene)>;
  using HandleAndSceneEventCallback = engine::Delegate<void(WorldGraphManager*, SceneHandle*, engine::Scene)>;
  using HandleEvent = engine::Event<WorldGraphManager*, SceneHandle*>;
  using HandleAndSceneEvent = engine::Event<WorldGraphManager*, SceneHandle*, engine::Scene>;

  // The player's progress; each value is inline or linked to a data model property.
  struct References {
    // The level to start from at the next start of the game.
    corvane::MVVM::Runtime::ValueProvider<std::string> NextLevelGUID{std::string()};
    // Raised by 1 at every completion.
    corvane::MVVM::Runtime::ValueProvider<int> CompletedLevelsCount{0};
    // CompletedLevelsCount as it was when the current level loaded.
    corvane::MVVM::Runtime::ValueProvider<int> CurrentLevelNumber{0};

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("NextLevelGUID", &References::NextLevelGUID)
          .Add("CompletedLevelsCount", &References::CompletedLevelsCount)
          .Add("CurrentLevelNumber", &References::CurrentLevelNumber);
    }
  };

  // One slot (level or environment): empty -> loading (BeforeLoad) -> loaded (AfterLoad) ->
  // empty once the next level load has unloaded its scene.
  class SceneWorkflow {
   public:
    HandleEvent BeforeLoad;
    HandleAndSceneEvent AfterLoad;
    HandleAndSceneEvent BeforeUnload;

    bool Loading() const { return _loading; }
    const std::optional<engine::Scene>& Scene() const { return _scene; }
    SceneHandle* Handle() const { return _handle.Get(); }
    bool Loaded() const { return Handle() && _scene.has_value() && !_loading; }

   private:
    friend class WorldGraphManager;
    void Clear();
    bool _loading = false;
    std::optional<engine::Scene> _scene;
    engine::Ref<SceneHandle> _handle;
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_worldGraph", &WorldGraphManager::_worldGraph)
        .Add("_customGraphSelector", &WorldGraphManager::_customGraphSelector)
        .Add("_loadFromSave", &WorldGraphManager::_loadFromSave)
        .Add("_references", &WorldGraphManager::_references);
  }

  static inline HandleAndSceneEvent BeforeLevelCompletion;
  static inline HandleAndSceneEvent AfterLevelCompletion;
  static inline HandleAndSceneEvent BeforeLevelReload;
  static SceneWorkflow Level;
  static SceneWorkflow Environment;
  // The manager that loaded the current level or environment; empty between the end of an
  // unload and the end of the next environment or level load.
  static WorldGraphManager* CurrentManager();
  // CurrentManager, or an InvalidOperationException when there is none.
  static WorldGraphManager& CurrentManagerWithException();
  static void TryLoadNextLevel();
  static void TryLoadPreviousLevel();
  static void TryReloadLevel();
  static void TryCompleteLevel();
  // A level load is in progress.
  static bool IsLoading();

  void Init() override;
  void BeforeStartScenesLoad(const std::set<std::string>& paths) override;
  void AfterAllStartScenesLoaded() override;
  void Destruct() override {}

  // Starts loading a level; false (with a log line) while another load is in progress.
  bool LoadLevel(SceneHandle* levelHandle);
  bool TryGetNextLevel(SceneHandle*& level) const;
  bool TryGetPreviousLevel(SceneHandle*& level) const;
  void LoadNextLevel();
  void LoadPreviousLevel();
  void ReloadLevel();
  // Records a completion; loads nothing.
  void CompleteLevel();

  WorldGraphResolver* CurrentResolver() const;
  WorldGraph* CurrentGraph() const;
  WorldGraph* DefaultGraph() const { return _worldGraph.Get(); }
  References Data() const { return _references; }
  SceneHandle* EntryLevel() const { return _entryLevel; }
  WorldGraphSelector* GraphSelector() const { return _graphSelector; }

 private:
  bool UseGraphs() const;
  // Logs every handle of the current graph whose scene (or environment scene) is missing.
  void ReportMissingScenes() const;
  bool CanLoad(const SceneHandle& level) const;
  engine::Routine LevelLoadRoutine(SceneHandle* level);
  engine::Routine UnloadRoutine();
  void BeginSlot(SceneWorkflow& slot, SceneHandle* handle);
  void EndSlot(SceneWorkflow& slot, engine::Scene scene);

  engine::Ref<WorldGraph> _worldGraph;
  static const bool _statics;

  std::unique_ptr<WorldGraphSelector> _customGraphSelector;
  bool _loadFromSave = false;
  References _references;
  SceneHandle* _entryLevel = nullptr;
  std::unique_ptr<DefaultWorldGraphSelector> _defaultSelector;
  WorldGraphSelector* _graphSelector = nullptr;
};

}  // namespace corvane::SceneManagement::Runtime
