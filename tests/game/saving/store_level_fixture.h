// A small store run for the level save: two levels L1 -> L2 of a world graph (scene handles
// "guid-l1" and "guid-l2"), a save system whose one top-level save is the cross-level save
// "Levels", and scenes the test authors as JSON. The persistent data folder outlives a
// Restart(), which tears the whole run down and starts it again, as quitting and relaunching
// the game does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "game/saving/cross_level_save.h"
#include "saving/save_system.h"
#include "scene_management/world_graph_manager.h"
#include "tests/scene_management/scene_flow_content.h"

namespace store_level_test {

namespace fs = std::filesystem;
using Texts = std::vector<std::pair<std::string, std::string>>;
using corvane::SceneManagement::Runtime::WorldGraphManager;

inline const char* const SETTINGS = R"({"assets": [
  {"id": "manager", "type": "WorldGraphManager", "name": "Levels", "fields": {"_worldGraph": {"asset": "levels"}, "_loadFromSave": true}},
  {"id": "flow", "type": "WorldGraphProjectSettings", "fields": {"_executeInitSequence": true,
    "_initGraph": {"asset": "init"}, "_useGraphManagers": true, "_managers": [{"asset": "manager"}]}},
  {"id": "level_save", "type": "CrossLevelSave", "fields": {"_saveID": {"idType": 1, "_saveID": "Levels"}}},
  {"id": "save_system", "type": "SaveSystem", "fields": {
    "_autosavingSettings": {"autosaveInterval": {"enabled": false}, "onApplicationQuit": false},
    "_saves": [{"asset": "level_save"}]}},
  {"id": "SubSystems", "type": "SubSystemsProjectSettings", "fields": {"_subSystems": [{"asset": "save_system"}]}}
]})";

// The first scene hands control to the scene flow, as the game's start scene does.
inline const char* const START = R"({"scene": {"name": "Start", "objects": [
  {"name": "init", "components": [{"type": "ExecuteCorvaneInitSequence"}]}]}})";

class StoreLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dataDir = fs::temp_directory_path() / ("shopfloor-store-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dataDir);
  }
  void TearDown() override {
    driver.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  // Starts a run with the base content, the two level scenes and the extra files, and steps
  // until the entry level L1 is loaded and has had its first frame.
  void Start(const std::string& level1, const std::string& level2, Texts extra = {}) {
    _texts = {{"handles.json", scene_flow_test::HandlesJson({{"start", "Start"}, {"l1", "L1"}, {"l2", "L2"}})},
              {"init.json", scene_flow_test::GraphJson("init", "start", {{"start", {}}})},
              {"levels.json", scene_flow_test::GraphJson("levels", "l1", {{"l1", {"l2"}}, {"l2", {}}})},
              {"settings.json", SETTINGS},
              {"start.json", START},
              {"l1.json", level1},
              {"l2.json", level2}};
    _texts.insert(_texts.end(), extra.begin(), extra.end());
    Launch();
  }
  void Restart() {
    driver.reset();
    Launch();
  }
  // Steps until no level load runs and the current level has had a frame.
  void Settle() {
    for (int i = 0; i < 60 && (WorldGraphManager::IsLoading() || !WorldGraphManager::Level.Loaded()); ++i) driver->Step();
    driver->Step();
  }
  void LoadNextLevel() {
    WorldGraphManager::TryLoadNextLevel();
    Settle();
  }
  void SaveAll() { engine::AssetStore::Get<corvane::Saving::Runtime::SaveSystem>("save_system")->SaveAll(); }

  Game::Scripts::Runtime::Saving::CrossLevelSave* LevelSave() const {
    return engine::AssetStore::Get<Game::Scripts::Runtime::Saving::CrossLevelSave>("level_save");
  }
  std::string CurrentLevel() const {
    auto* handle = WorldGraphManager::Level.Handle();
    return handle ? handle->GUID() : "";
  }
  fs::path SaveFile() const { return dataDir / "saves" / "save" / "Levels.save"; }
  std::vector<std::uint8_t> ReadSaveFile() const {
    std::ifstream in(SaveFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteSaveFile(const std::vector<std::uint8_t>& bytes) const {
    fs::create_directories(SaveFile().parent_path());
    std::ofstream out(SaveFile(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
  fs::path dataDir;
  // Called at every launch once the content is loaded, before the first frame.
  std::function<void()> onContentLoaded;

 private:
  void Launch() {
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{{}, dataDir, "Start"});
    engine::AssetStore::LoadTexts(_texts);
    if (onContentLoaded) onContentLoaded();
    driver->Start();
    Settle();
    if (!WorldGraphManager::Level.Loaded()) {
      std::string lines;
      for (const std::string& line : log.Texts()) lines += line + "\n";
      ADD_FAILURE() << "no level loaded; the log:\n" << lines;
    }
  }

  Texts _texts;
};

}  // namespace store_level_test
