// The "WorldGraph" settings page: the init graph whose chain lists the start scenes, the
// world graph managers (the scene-manager modules) and the switches of the start-up.
#pragma once

#include <vector>

#include "core/startup/project_settings_asset.h"
#include "engine/fields.h"
#include "scene_management/world_graph.h"

namespace corvane::SceneManagement::Runtime {

class ISceneManagerModule;
class WorldGraphManager;

class WorldGraphProjectSettings
    : public corvane::ProjectSettings::Runtime::ProjectSettingsAsset<WorldGraphProjectSettings> {
 public:
  static constexpr corvane::ProjectSettings::Runtime::ProjectSettingsAttribute PROJECT_SETTINGS{"WorldGraph"};

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_executeInitSequence", &WorldGraphProjectSettings::_executeInitSequence)
        .Add("_initGraph", &WorldGraphProjectSettings::_initGraph)
        .Add("_useGraphManagers", &WorldGraphProjectSettings::_useGraphManagers)
        .Add("_managers", &WorldGraphProjectSettings::_managers);
  }

  WorldGraph* InitGraph() const { return _initGraph.Get(); }
  bool UseGraphs() const { return _useGraphManagers; }
  const std::vector<engine::Ref<WorldGraphManager>>& Managers() const { return _managers; }
  // The managers as modules, in array order (missing entries skipped).
  std::vector<ISceneManagerModule*> GetSceneManagerModules() const;
  bool ExecuteInitSequence() const { return _executeInitSequence; }
  void SetExecuteInitSequence(bool execute) { _executeInitSequence = execute; }

 private:
  bool _executeInitSequence = false;
  engine::Ref<WorldGraph> _initGraph;
  bool _useGraphManagers = false;
  std::vector<engine::Ref<WorldGraphManager>> _managers;
};

}  // namespace corvane::SceneManagement::Runtime
