/*
 * Starts the engine driver with settings given as JSON text and checks how the listed subsystems
 * are initialised, connected to the updater, updated and torn down. Recording subsystems write
 * every callback to a global log under their asset id. Run() covers a whole driver lifetime, so
 * its log also includes teardown; the tests that need to act between frames create their own
 * driver. In each case the assets must be loaded before Start() so that the settings can be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup/sub_systems_initializer.h"
#include "core/startup/sub_systems_project_settings.h"
#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/type_registration.h"

namespace {
using corvane::Common::Runtime::IUpdater;
using corvane::Common::Runtime::SubSystem;
using corvane::Common::Runtime::SubSystemsInitializer;
using corvane::Common::Runtime::SubSystemsProjectSettings;

std::vector<std::string> g_calls;

// The callbacks given to the updater capture this, so the subsystem has to stay alive for as long
// as the updater may call them.
class RecordingSubSystem : public SubSystem {
 public:
  void Init() override { g_calls.push_back(Id() + ".Init"); }
  void SetupRefrences(IUpdater& updater) override {
    g_calls.push_back(Id() + ".Setup");
    updater.AddOnStart([this] { g_calls.push_back(Id() + ".onStart"); });
    updater.AddOnUpdate([this] { g_calls.push_back(Id() + ".onUpdate"); });
  }
  void Destory() override { g_calls.push_back(Id() + ".Destory"); }
};
// The registered name is what the "type" entries in the JSON below refer to.
ENGINE_REGISTER_TYPE(RecordingSubSystem, "RecordingSubSystem");

// The list is pasted in as raw JSON, so it must be a complete array; its entries are asset
// references or null.
std::string Settings(const std::string& list) {
  return R"({"assets": [
    {"id": "A", "type": "RecordingSubSystem"},
    {"id": "C", "type": "RecordingSubSystem"},
    {"id": "SubSystems", "type": "SubSystemsProjectSettings", "fields": {"_subSystems": )" +
         list + "}}]}";
}

class StartupTest : public ::testing::Test {
 protected:
  // The inner block ends the driver's life before Run() returns. Whatever is logged after
  // "--end--" therefore comes from the driver's destruction.
  void Run(const std::string& list, int frames) {
    g_calls.clear();
    {
      engine::Driver driver;
      engine::AssetStore::LoadTexts({{"settings.json", Settings(list)}});
      driver.Start();
      // Failures and the updater's existence are copied into the fixture now, because the driver
      // is gone by the time the test checks them.
      failures = driver.StartupFailures();
      updaterExisted = SubSystemsInitializer::Instance() != nullptr;
      driver.Steps(frames);
      g_calls.push_back("--end--");
    }
  }
  engine::LogCapture log;
  std::vector<std::string> failures;
  bool updaterExisted = false;
};

TEST_F(StartupTest, OrderOfInitSetupEventsAndTeardown) {
  Run(R"([{"asset": "A"}, {"asset": "C"}])", 2);
  EXPECT_TRUE(failures.empty());
  // Each phase covers the whole list before the next begins. With two frames, onStart appears once
  // per subsystem and onUpdate twice.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Init", "C.Init", "A.Setup", "C.Setup", "A.onStart", "C.onStart",
                                                "A.onUpdate", "C.onUpdate", "A.onUpdate", "C.onUpdate", "--end--",
                                                "A.Destory", "C.Destory"}));
}

TEST_F(StartupTest, MissingEntryStopsTheWalkAtItsIndex) {
  Run(R"([{"asset": "A"}, null, {"asset": "C"}])", 1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0],
            "SubSystemsInitializer.InitializeSubsystems: SubSystem at index 1 is null! Check your project settings.");
  // A stays initialised, C never is; the updater skips the missing entry.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Init", "A.Setup", "C.Setup", "A.onStart", "C.onStart", "A.onUpdate",
                                                "C.onUpdate", "--end--", "A.Destory", "C.Destory"}));
}

TEST_F(StartupTest, EmptyListStillCreatesTheUpdater) {
  Run("[]", 3);
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(updaterExisted);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"--end--"}));
}

TEST_F(StartupTest, UpdaterIsPersistentAcrossSceneLoadsAndSubscribersAfterStartMissIt) {
  // This test does not use Run(), so it has to empty the shared log itself.
  g_calls.clear();
  engine::Driver driver;
  engine::AssetStore::LoadTexts({{"settings.json", Settings(R"([{"asset": "A"}])")}});
  driver.Start();
  driver.Step();
  auto* updater = SubSystemsInitializer::Instance();
  ASSERT_NE(updater, nullptr);
  EXPECT_EQ(updater->GetGameObject()->Name(), "subsystems_updater");
  bool lateStart = false;
  // The step above has already raised the start event, so this subscriber is too late and
  // lateStart must stay false.
  updater->AddOnStart([&] { lateStart = true; });
  engine::SceneLoader::Register("Second", [] { engine::GameObject::Create("x"); });
  engine::SceneLoader::Load("Second");
  driver.Step();
  EXPECT_EQ(SubSystemsInitializer::Instance(), updater);
  EXPECT_FALSE(lateStart);
  // No teardown entry means that A survived the scene change along with the updater.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A.Destory"), 0);
}

TEST_F(StartupTest, SettingsGetIsEmptyUntilLoadedAndLastLoadedWins) {
  engine::Driver driver;
  EXPECT_EQ(SubSystemsProjectSettings::Get(), nullptr);
  engine::AssetStore::LoadTexts({{"one.json", R"({"assets": [{"id": "S1", "type": "SubSystemsProjectSettings"},
                                                             {"id": "S2", "type": "SubSystemsProjectSettings"}]})"}});
  ASSERT_NE(SubSystemsProjectSettings::Get(), nullptr);
  // S1 and S2 are both loaded from one file; the later entry is returned.
  EXPECT_EQ(SubSystemsProjectSettings::Get()->Id(), "S2");
}

}  // namespace
