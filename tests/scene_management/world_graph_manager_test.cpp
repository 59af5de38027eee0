/*
 * Runs a WorldGraphManager through complete level changes: start-up, direct loads, reloads,
 * completion and moves along the chain l1, l2, l3, which ends at l3. StartFlow begins a run,
 * Settle lets the pending loading finish, and events collects the notifications in the order they
 * arrive. A load call only starts the work, so results are checked after Settle, while refusals
 * can be checked at once. Level and Environment are static on WorldGraphManager and show what is
 * currently loaded. Tests clear events or log after start-up so that their expectations hold just
 * the action under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "engine/scene_loader.h"
#include "tests/scene_management/level_flow_fixture.h"

namespace {
using scene_flow_test::LevelFlowTest;
using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::SceneManager;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Strings = std::vector<std::string>;

// Compared whole with the exception's what(), so it has to match the thrown text character for
// character.
const char* const NO_MANAGER =
    "No WorldGraphManager instance is active. Managers should be defined in project settings. Alos current manager "
    "may be null in between scenes loading/unloading operations";

TEST_F(LevelFlowTest, StartLoadsTheEntryLevelAfterItsEnvironment) {
  StartFlow();
  Settle();
  // The environment finishes loading before the level's BeforeLoad is raised, so level listeners
  // can count on it being there.
  EXPECT_EQ(events, (Strings{"Environment.BeforeLoad env", "Environment.AfterLoad env Env", "Level.BeforeLoad l1",
                             "Level.AfterLoad l1 L1"}));
  EXPECT_EQ(LoadedNames(), (Strings{"Start", "Env", "L1"}));
  // The environment is active, so its lighting applies.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Env");
  EXPECT_EQ(SceneManager::ActiveHandle(), H("env"));
  EXPECT_EQ(manager->EntryLevel(), H("l1"));
  // After a load this holds the GUID of the level just loaded, not of the one after it; completing
  // the level is what moves it on.
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), "guid-l1");
  EXPECT_EQ(manager->Data().CurrentLevelNumber.Value(), 0);
  EXPECT_EQ(WorldGraphManager::CurrentManager(), manager);
  EXPECT_TRUE(WorldGraphManager::Level.Loaded());
  EXPECT_TRUE(WorldGraphManager::Environment.Loaded());
  // The level's own objects were enabled before its AfterLoad.
  EXPECT_EQ(heard, (Strings{"L1 heard l1 in L1"}));
}

TEST_F(LevelFlowTest, LevelWithoutEnvironmentIsActiveAndTheOldScenesAreGone) {
  StartFlow();
  Settle();
  events.clear();
  // True means the load was accepted, not that it has finished.
  ASSERT_TRUE(manager->LoadLevel(H("l3")));
  Settle();
  // There are no Environment events because l3 has none. The Env scene of the previous level is
  // unloaded all the same, and the level scene itself becomes active.
  EXPECT_EQ(events, (Strings{"Level.BeforeLoad l3", "Level.AfterLoad l3 L3"}));
  EXPECT_EQ(LoadedNames(), (Strings{"Start", "L3"}));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "L3");
  EXPECT_EQ(SceneManager::ActiveHandle(), H("l3"));
  EXPECT_EQ(WorldGraphManager::Environment.Handle(), nullptr);
  EXPECT_FALSE(WorldGraphManager::Environment.Scene().has_value());
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), "guid-l3");
}

TEST_F(LevelFlowTest, OneLoadAtATime) {
  StartFlow();
  Settle();
  log.Clear();
  EXPECT_TRUE(manager->LoadLevel(H("l2")));
  // The refused request is dropped, not queued: once everything has settled the level is l2, not
  // l3.
  EXPECT_FALSE(manager->LoadLevel(H("l3")));
  EXPECT_EQ(log.Texts(), (Strings{Manager("Level L3 cannot be loaded, due to another loading operation")}));
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l2"));

  // A listener of AfterLoad cannot start another load: the current one has not ended yet.
  bool refused = false;
  WorldGraphManager::Level.AfterLoad.Add(
      [&refused](WorldGraphManager* m, SceneHandle*, engine::Scene) { refused = !m->LoadLevel(H("l1")); });
  manager->LoadLevel(H("l3"));
  Settle();
  EXPECT_TRUE(refused);
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l3"));
}

TEST_F(LevelFlowTest, ReloadWhileANewLevelIsUnloadingTheOldIsRefused) {
  StartFlow();
  Settle();
  manager->LoadLevel(H("l2"));
  events.clear();
  log.Clear();
  // l1 is still the current level while l2's load is under way, so the reload is aimed at l1.
  // BeforeLevelReload is raised before the load is refused, so its listeners can hear of a reload
  // that does not take place.
  WorldGraphManager::TryReloadLevel();
  EXPECT_EQ(events, (Strings{"BeforeLevelReload l1 L1"}));
  EXPECT_EQ(log.Texts(), (Strings{Manager("Level L1 cannot be loaded, due to another loading operation")}));
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l2"));
}

TEST_F(LevelFlowTest, ReloadLoadsTheSameLevelAgain) {
  StartFlow();
  Settle();
  // Keeps the old scene itself, since old and new are both named L1 and could not be told apart by
  // name.
  engine::Scene before = *WorldGraphManager::Level.Scene();
  events.clear();
  manager->ReloadLevel();
  Settle();
  // The environment is loaded again along with the level, even though it is the same one.
  EXPECT_EQ(events, (Strings{"BeforeLevelReload l1 L1", "Environment.BeforeLoad env", "Environment.AfterLoad env Env",
                             "Level.BeforeLoad l1", "Level.AfterLoad l1 L1"}));
  EXPECT_FALSE(before.IsLoaded());
  EXPECT_TRUE(WorldGraphManager::Level.Scene()->IsLoaded());
}

TEST_F(LevelFlowTest, ManagerIsEmptyBetweenUnloadAndLoad) {
  StartFlow();
  Settle();
  std::vector<std::string> seen;
  // Added after start-up has settled, so it runs once, for l3, after the old level has gone and
  // before the new one exists.
  WorldGraphManager::Level.BeforeLoad.Add([&seen](WorldGraphManager*, SceneHandle*) {
    seen.push_back(WorldGraphManager::CurrentManager() ? "manager" : "none");
    // The four static entry points share one signature, which lets the list deduce a single
    // pointer type. Each must throw when there is no current manager; one that returned normally
    // would add "ran".
    for (auto* op : {&WorldGraphManager::TryLoadNextLevel, &WorldGraphManager::TryLoadPreviousLevel,
                     &WorldGraphManager::TryReloadLevel, &WorldGraphManager::TryCompleteLevel}) {
      try {
        op();
        seen.push_back("ran");
      } catch (const engine::InvalidOperationException& e) {
        seen.push_back(e.what());
      }
    }
  });
  manager->LoadLevel(H("l3"));
  Settle();
  EXPECT_EQ(seen, (Strings{"none", NO_MANAGER, NO_MANAGER, NO_MANAGER, NO_MANAGER}));
  EXPECT_EQ(WorldGraphManager::CurrentManager(), manager);
}

TEST_F(LevelFlowTest, CompletionRecordsProgressAndLoadsNothing) {
  StartFlow();
  Settle();
  events.clear();
  WorldGraphManager::TryCompleteLevel();
  EXPECT_EQ(events, (Strings{"BeforeLevelCompletion l1 L1", "AfterLevelCompletion l1 L1"}));
  EXPECT_EQ(manager->Data().CompletedLevelsCount.Value(), 1);
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), "guid-l2");
  EXPECT_EQ(manager->Data().CurrentLevelNumber.Value(), 0);  // until the next level has loaded
  // Gives a load wrongly started by the completion a step in which to show itself.
  Step();
  EXPECT_FALSE(WorldGraphManager::IsLoading());
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l1"));

  WorldGraphManager::TryLoadNextLevel();
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l2"));
  // The number is taken from the completed count when a level loads: one completion gives 1 here,
  // while l1 loaded with none completed and had 0.
  EXPECT_EQ(manager->Data().CurrentLevelNumber.Value(), 1);
}

TEST_F(LevelFlowTest, CompletingTheLastLevelOfAnEndingChainRestartsAtTheEntry) {
  StartFlow();
  Settle();
  manager->LoadLevel(H("l3"));
  Settle();
  manager->CompleteLevel();
  // The count is 1 although l3 is third in the chain, because it counts completions and l3 was
  // reached by a direct load.
  EXPECT_EQ(manager->Data().CompletedLevelsCount.Value(), 1);
  EXPECT_EQ(manager->Data().NextLevelGUID.Value(), "");
  // The next start of the game resolves the empty text to the graph's entry level.
  events.clear();
  manager->AfterAllStartScenesLoaded();
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l1"));
  EXPECT_EQ(manager->EntryLevel(), H("l1"));
}

TEST_F(LevelFlowTest, NextAndPreviousAlongTheChain) {
  StartFlow();
  Settle();
  SceneHandle* level = nullptr;
  // l1 is the entry and no level leads to it, so the lookup fails and leaves the output null.
  EXPECT_FALSE(manager->TryGetPreviousLevel(level));
  EXPECT_EQ(level, nullptr);
  log.Clear();
  manager->LoadPreviousLevel();
  EXPECT_EQ(log.Texts(), (Strings{Manager("Previous level not found")}));
  EXPECT_FALSE(WorldGraphManager::IsLoading());

  manager->LoadNextLevel();
  Settle();
  EXPECT_TRUE(manager->TryGetPreviousLevel(level));
  EXPECT_EQ(level, H("l1"));
  manager->LoadNextLevel();
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l3"));
  // l3 has no outgoing connection, so the chain stops here and does not wrap round to l1.
  EXPECT_FALSE(manager->TryGetNextLevel(level));
  log.Clear();
  manager->LoadNextLevel();
  EXPECT_EQ(log.Texts(), (Strings{Manager("Next level not found")}));
  WorldGraphManager::TryLoadPreviousLevel();
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l2"));
}

TEST_F(LevelFlowTest, SavedLevelIsWhereTheGameStarts) {
  // The saved GUID takes precedence over the graph's entry l1. CurrentLevelNumber is given no
  // value and ends up as 4, copied from the saved CompletedLevelsCount.
  StartFlow(R"("_worldGraph": {"asset": "levels"}, "_loadFromSave": true,
              "_references": {"NextLevelGUID": {"mode": 1, "value": "guid-l2"},
                              "CompletedLevelsCount": {"mode": 1, "value": 4}, "CurrentLevelNumber": {"mode": 1}})");
  Settle();
  EXPECT_EQ(WorldGraphManager::Level.Handle(), H("l2"));
  EXPECT_EQ(manager->Data().CurrentLevelNumber.Value(), 4);
}

// Loading at start needs both graphs in use and _loadFromSave. Without the flag a graph selector
// is still made but no level loads; with graphs off there is no selector either.
TEST_F(LevelFlowTest, ManagerStartUpSwitches) {
  struct Case {
    const char* name;
    std::string fields;
    bool useGraphs;
    bool loads;
  };
  // Each case runs in a fresh world.
  for (const Case& c : {Case{"not from save", R"("_worldGraph": {"asset": "levels"})", true, false},
                        Case{"graphs off", R"("_loadFromSave": true)", false, false},
                        Case{"inline selector", R"("_worldGraph": {"asset": "levels"}, "_loadFromSave": true,
                             "_customGraphSelector": {"type": "DefaultWorldGraphSelector"})",
                             true, true}}) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp and will call TearDown at the end, so tearing
    // down first keeps the pairs balanced for every case.
    TearDown();
    SetUp();
    StartFlow(c.fields, c.useGraphs);
    Settle();
    EXPECT_EQ(WorldGraphManager::Level.Handle() != nullptr, c.loads);
    EXPECT_EQ(manager->GraphSelector() != nullptr, c.useGraphs);
    EXPECT_EQ(LoadedNames(), c.loads ? (Strings{"Start", "Env", "L1"}) : (Strings{"Start"}));
  }
}

TEST_F(LevelFlowTest, GraphNotAssignedStopsTheStartUp) {
  // Asks for a load from save but names no graph, so start-up logs the problem and leaves the
  // level empty.
  StartFlow(R"("_loadFromSave": true)");
  Settle();
  EXPECT_TRUE(log.Contains("Graph not assigned!."));
  EXPECT_EQ(WorldGraphManager::Level.Handle(), nullptr);
}

TEST_F(LevelFlowTest, EntryLevelFoundAmongTheScenesLoadedAtStart) {
  // Loaded before the flow starts, so the manager can match the scene to a graph handle. That
  // makes l2 the entry level in place of the graph's own l1, and no Settle is needed because
  // nothing is loaded.
  engine::SceneLoader::Load("L2", engine::LoadSceneMode::Additive);
  StartFlow(R"("_worldGraph": {"asset": "levels"})");
  EXPECT_TRUE(log.Contains(Manager("Entry level found: \"L2\"")));
  EXPECT_EQ(manager->EntryLevel(), H("l2"));
}

TEST_F(LevelFlowTest, EndOfRunDestructsModulesAndUnsubscribes) {
  StartFlow();
  Settle();
  EXPECT_EQ(SceneManager::Modules(), (std::vector<corvane::SceneManagement::Runtime::ISceneManagerModule*>{manager}));
  corvane::SceneManagement::Runtime::WorldGraphManager* found = nullptr;
  // The lookup goes by the type of the pointer passed in.
  EXPECT_TRUE(SceneManager::TryGetModule(found));
  EXPECT_EQ(found, manager);
  std::size_t loadedSubscribers = engine::SceneLoader::SceneLoaded().Count();
  // Destroying the engine object ends the run. The subscriber count must fall by exactly one: the
  // manager's own subscription goes and the others stay.
  engine::GameObject::Destroy(SceneManager::Engine::Instance()->GetGameObject());
  EXPECT_EQ(engine::SceneLoader::SceneLoaded().Count(), loadedSubscribers - 1);
}

}  // namespace
