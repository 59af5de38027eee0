/*
 * Runs the engine driver on the game's authored content and follows the level flow from the first
 * level to the end of the chain. The base fixture starts the driver and looks up the manager, then
 * steps frames until a level is in place; the tests read the static level state, the manager's
 * saved data and the captured log. A derived fixture does the same on a temporary copy of the
 * content, so that a test can swap in a faulty world graph. Start has to run before anything that
 * uses the driver or the manager.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "scene_management/scene_manager.h"
#include "scene_management/world_graph_manager.h"
#include "tests/testing/repo_content.h"

namespace {
namespace fs = std::filesystem;
using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::SceneManager;
using corvane::SceneManagement::Runtime::WorldGraphManager;

// Compared with the saved NextLevelGUID, so both must equal the GUIDs of the authored level
// handles.
const char* const LEVEL_01_GUID = "26133936-7b24-47d3-ad77-e498b1b58864";
const char* const LEVEL_02_GUID = "9b187349-b276-4b05-abdf-abfa34181dd9";

using testing_support::RepoContent;

// The game's start-up: the repo's content, the start scene first.
class ContentStartupTest : public ::testing::Test {
 protected:
  void Start(const fs::path& content) {
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{content, {}, "Start"});
    driver->Start();
    // Shows the first failure as the message and returns before the manager lookup, which needs a
    // start-up that worked.
    ASSERT_TRUE(driver->StartupFailures().empty()) << driver->StartupFailures().front();
    manager = engine::AssetStore::Get<WorldGraphManager>("scene_flow/levels_manager");
    ASSERT_NE(manager, nullptr);
  }
  // Waits on two conditions, since before a load has begun nothing is loading but no level is
  // loaded either. The limit of 60 frames turns a load that never ends into a failed expectation
  // instead of a hang.
  void Settle() {
    for (int i = 0; i < 60 && (WorldGraphManager::IsLoading() || !WorldGraphManager::Level.Loaded()); ++i)
      driver->Step();
  }
  static std::string LevelName() {
    // Without a level the name is empty, so a comparison fails readably instead of following a
    // null handle.
    SceneHandle* h = WorldGraphManager::Level.Handle();
    return h ? h->Name() : "";
  }
  void TearDown() override { driver.reset(); }

  // Declared before the driver, so it already captures while the driver is built and started, and
  // it is destroyed after it.
  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
  WorldGraphManager* manager = nullptr;
};

TEST_F(ContentStartupTest, PlaysTheAuthoredLevels) {
  Start(RepoContent());
  EXPECT_TRUE(log.Contains("corvane scenes init sequence is stopped, letting pelta sdk take control."));
  EXPECT_TRUE(log.Contains("returning control to corvane init sequence"));
  Settle();
  EXPECT_EQ(LevelName(), "Level_01");
  EXPECT_EQ(WorldGraphManager::Environment.Handle()->Name(), "StoreEnvironment");
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "StoreEnvironment");
  // While a level is being played, the saved GUID names that level itself; completing it moves the
  // GUID on.
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), LEVEL_01_GUID);
  ASSERT_TRUE(WorldGraphManager::Level.Scene().has_value());
  EXPECT_GT(WorldGraphManager::Level.Scene()->RootCount(), 0u);

  // Completing only changes the saved data; the next level is loaded by the separate call below.
  WorldGraphManager::TryCompleteLevel();
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), LEVEL_02_GUID);
  WorldGraphManager::TryLoadNextLevel();
  Settle();
  EXPECT_EQ(LevelName(), "Level_02");
  EXPECT_EQ(manager->Data().CurrentLevelNumber.Value(), 1);
  // The level that was left is unloaded, while the start scene stays loaded throughout.
  EXPECT_FALSE(engine::SceneLoader::FindLoaded("Level_01").IsValid());
  EXPECT_TRUE(engine::SceneLoader::FindLoaded("Start").IsValid());
  EXPECT_TRUE(log.Contains("<b><color=yellow>LevelsManager</color></b>: After level loaded. Handle Level_02, scene Level_02"));

  // The last level: completing it brings the next start back to the entry.
  WorldGraphManager::TryCompleteLevel();
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), "");
  // One for each of the two TryCompleteLevel calls.
  EXPECT_EQ(manager->Data().CompletedLevelsCount.Value(), 2);
}

// A copy of the repo's content with its world graph replaced.
class BrokenGraphTest : public ContentStartupTest {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps runs on the same machine from sharing a folder.
    folder = fs::temp_directory_path() / ("shopfloor-content-" + std::to_string(rd()));
    fs::copy(RepoContent(), folder, fs::copy_options::recursive);
  }
  void TearDown() override {
    // The driver has to be gone before the folder it was started on is deleted.
    ContentStartupTest::TearDown();
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(BrokenGraphTest, MissingSceneAndDuplicateHandleStillStartAtTheEntry) {
  // Level_01 leads to a level whose scene does not exist; Level_02 has two nodes.
  std::ofstream(folder / "scene_flow" / "world_graph.json") << R"({"assets": [
    {"id": "scene_flow/handles/level_03", "type": "SceneHandle", "name": "Level_03",
     "fields": {"_guid": "guid-level-03", "_buildPath": "Level_03", "_buildHasRefernece": true,
                "_passages": [{"asset": "scene_flow/handles/level_03/entry"}]}},
    {"id": "scene_flow/handles/level_03/entry", "type": "SceneHandlePassage", "name": "Entry",
     "fields": {"_handle": {"asset": "scene_flow/handles/level_03"}}},
    {"id": "scene_flow/world_graph", "type": "WorldGraph", "name": "StoreLevels", "fields": {
      "_entryNode": {"_connection": {"asset": "scene_flow/handles/level_01/entry"}},
      "_nodes": [
        {"_sceneHandle": {"asset": "scene_flow/handles/level_01"}, "_connections": [
          {"_from": {"asset": "scene_flow/handles/level_01/exit"}, "_to": {"asset": "scene_flow/handles/level_03/entry"}}]},
        {"_sceneHandle": {"asset": "scene_flow/handles/level_02"}, "_connections": []},
        {"_sceneHandle": {"asset": "scene_flow/handles/level_02"}, "_connections": []},
        {"_sceneHandle": {"asset": "scene_flow/handles/level_03"}, "_connections": []}]}}]})";
  // The temporary stream above closed at the end of its statement, so the whole graph is on disk
  // before the driver reads it.
  Start(folder);
  Settle();
  // Both problems are reported by now, though neither stops the entry level from loading.
  EXPECT_TRUE(log.Contains("There is duplicate entries of SceneHandle's in nodes list, they will be ignored"));
  EXPECT_TRUE(log.Contains(
      "WorldGraphManager (LevelsManager): Scene handle Level_03 names the scene \"Level_03\", which is not in the content"));
  EXPECT_EQ(LevelName(), "Level_01");

  WorldGraphManager::TryCompleteLevel();
  // Completion follows the connection even though the target's scene is missing; only the attempt
  // to load it is refused.
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), "guid-level-03");
  // The next check compares the whole log, so earlier messages have to go first.
  log.Clear();
  WorldGraphManager::TryLoadNextLevel();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "WorldGraphManager (LevelsManager): Level Level_03 cannot be loaded: its scene is not in the content"}));
  // A refused load leaves no load running and keeps the current level in place.
  EXPECT_FALSE(WorldGraphManager::IsLoading());
  EXPECT_EQ(LevelName(), "Level_01");

  // The next start, with the unloadable level saved, begins at the entry level.
  manager->AfterAllStartScenesLoaded();
  Settle();
  EXPECT_EQ(LevelName(), "Level_01");
  // The entry's GUID has replaced guid-level-03, so the unloadable level is no longer what the
  // data points to.
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), LEVEL_01_GUID);
}

}  // namespace
