// A world of code-built scenes and authored handles for the level workflow: a start scene in
// the init graph, an environment, and the chain L1 -> L2 -> L3 that ends (L1 and L2 with the
// environment, L3 without). Each level scene holds a listener that records the Level.AfterLoad
// it hears while enabled; every workflow event is recorded as text in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "scene_management/scene_manager.h"
#include "scene_management/world_graph_manager.h"
#include "scene_management/world_graph_project_settings.h"
#include "tests/scene_management/scene_flow_content.h"
#include "tests/testing/driver_fixture.h"

namespace scene_flow_test {

using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::SceneManager;
using corvane::SceneManagement::Runtime::WorldGraphManager;

// Records the Level.AfterLoad events heard while enabled.
class LevelListener : public engine::Component {
 public:
  static inline std::vector<std::string>* heard = nullptr;

 protected:
  void OnEnable() override { WorldGraphManager::Level.AfterLoad.Add<&LevelListener::OnAfterLoad>(this); }
  void OnDisable() override { WorldGraphManager::Level.AfterLoad.Remove<&LevelListener::OnAfterLoad>(this); }

 private:
  void OnAfterLoad(WorldGraphManager*, SceneHandle* handle, engine::Scene scene) {
    if (heard) heard->push_back(GetGameObject()->GetScene().Name() + " heard " + handle->Name() + " in " + scene.Name());
  }
};

class LevelFlowTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    baseline = engine::SceneLoader::LoadedScenes();
    LevelListener::heard = &heard;
    for (const char* name : {"Start", "Env", "L1", "L2", "L3"})
      engine::SceneLoader::Register(name, [name] {
        engine::GameObject* root = engine::GameObject::Create(std::string(name) + " root");
        if (name[0] == 'L') root->AddComponent<LevelListener>();
      });
    Record();
  }
  void TearDown() override {
    LevelListener::heard = nullptr;
    DriverTest::TearDown();
  }

  // Loads the handles, the graphs, the settings and a manager with the given extra fields, then
  // starts the scene flow as the after-first-scene hook does.
  void StartFlow(const std::string& managerFields = R"("_worldGraph": {"asset": "levels"}, "_loadFromSave": true)",
                 bool useGraphs = true) {
    engine::AssetStore::LoadTexts(
        {{"handles.json", HandlesJson({{"start", "Start"}, {"env", "Env"}, {"l1", "L1", "", "env"},
                                       {"l2", "L2", "", "env"}, {"l3", "L3"}})},
         {"init.json", GraphJson("init", "start", {{"start", {}}})},
         {"levels.json", GraphJson("levels", "l1", {{"l1", {"l2"}}, {"l2", {"l3"}}, {"l3", {}}})},
         {"settings.json", R"({"assets": [
            {"id": "manager", "type": "WorldGraphManager", "name": "Levels", "fields": {)" + managerFields + R"(}},
            {"id": "settings", "type": "WorldGraphProjectSettings", "fields": {"_executeInitSequence": true,
              "_initGraph": {"asset": "init"}, "_useGraphManagers": )" +
                               std::string(useGraphs ? "true" : "false") +
                               R"(, "_managers": [{"asset": "manager"}]}}]})"}});
    manager = engine::AssetStore::Get<WorldGraphManager>("manager");
    SceneManager::Init();
  }
  // Steps one frame, then until no level load runs (at most a few dozen).
  void Settle() {
    Step();
    for (int i = 0; i < 40 && WorldGraphManager::IsLoading(); ++i) Step();
  }
  void Record() {
    auto* e = &events;
    WorldGraphManager::Environment.BeforeLoad.Add(
        [e](WorldGraphManager*, SceneHandle* h) { e->push_back("Environment.BeforeLoad " + h->Name()); });
    WorldGraphManager::Environment.AfterLoad.Add([e](WorldGraphManager*, SceneHandle* h, engine::Scene s) {
      e->push_back("Environment.AfterLoad " + h->Name() + " " + s.Name());
    });
    WorldGraphManager::Level.BeforeLoad.Add(
        [e](WorldGraphManager*, SceneHandle* h) { e->push_back("Level.BeforeLoad " + h->Name()); });
    WorldGraphManager::Level.AfterLoad.Add([e](WorldGraphManager*, SceneHandle* h, engine::Scene s) {
      e->push_back("Level.AfterLoad " + h->Name() + " " + s.Name());
    });
    WorldGraphManager::BeforeLevelReload.Add([e](WorldGraphManager*, SceneHandle* h, engine::Scene s) {
      e->push_back("BeforeLevelReload " + h->Name() + " " + s.Name());
    });
    WorldGraphManager::BeforeLevelCompletion.Add([e](WorldGraphManager*, SceneHandle* h, engine::Scene s) {
      e->push_back("BeforeLevelCompletion " + (h ? h->Name() : "") + " " + s.Name());
    });
    WorldGraphManager::AfterLevelCompletion.Add([e](WorldGraphManager*, SceneHandle* h, engine::Scene s) {
      e->push_back("AfterLevelCompletion " + (h ? h->Name() : "") + " " + s.Name());
    });
  }
  static SceneHandle* H(const std::string& id) { return engine::AssetStore::Get<SceneHandle>(id); }
  // The loaded scenes other than those the driver's start-up left (its first scene and any
  // scene made for objects created before it).
  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> out;
    for (engine::Scene s : engine::SceneLoader::LoadedScenes())
      if (std::find(baseline.begin(), baseline.end(), s) == baseline.end()) out.push_back(s.Name());
    return out;
  }
  std::string Manager(const std::string& text) const { return "WorldGraphManager (Levels): " + text; }

  WorldGraphManager* manager = nullptr;
  std::vector<engine::Scene> baseline;
  std::vector<std::string> events;
  std::vector<std::string> heard;
};

}  // namespace scene_flow_test
