// The integrations over the shipped models: analytics reports, the vibration switch and the
// platform switch-off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/platform/analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/runtime_platform.h"
#include "engine/scene_loader.h"
#include "game/common/model_interfaces.h"
#include "game/integrations/analytics_manager.h"
#include "game/integrations/integration_manager.h"
#include "game/integrations/vibration_settings_updater.h"
#include "mvvm/data_model.h"
#include "mvvm/members/properties.h"
#include "tests/testing/driver_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
namespace rt = corvane::MVVM::Runtime;
using Game::Scripts::Integrations::AnalyticsManager;
using Game::Scripts::Integrations::IntegrationManager;
using Strings = std::vector<std::string>;

using testing_support::RepoContent;

// The manager's root must stay first in the list, because a test fetches it as root object 0. The
// analytics component sits on a child of it, and the platform object is a separate root, so
// switching that one off leaves the manager alone.
const char* const SCENE = R"({"scene": {"name": "Integrations", "objects": [
  {"name": "Integrations", "components": [{"type": "IntegrationManager", "fields": {
      "_levelNumber": {"asset": "SceneManagerModel.CurrentLevelNumber"}}}],
   "children": [
     {"name": "Analytics", "components": [{"type": "AnalyticsManager", "fields": {
        "_mainMenuLoadedEvent": {"asset": "MainMenuLoaded"},
        "_sceneManagerModel": {"model": {"asset": "SceneManagerModel"},
                               "AfterLevelLoaded": {"asset": "SceneManagerModel.AfterLevelLoaded"}},
        "_tutorialInterface": {"model": {"asset": "TutorialModel"},
                               "TutorialStart": {"asset": "TutorialModel.TutorialStart"},
                               "TutorialComplete": {"asset": "TutorialModel.TutorialComplete"}}}}]}]},
  {"name": "Platform only", "components": [{"type": "DisableAtPlatform", "fields": {"_andorid": true}}]}]}})";

// The game has no main menu scene; a menu would raise this event when it has loaded.
const char* const MENU_EVENT = R"({"assets": [{"id": "MainMenuLoaded", "type": "VoidEvent", "fields": {
  "guid": "5d0c8e51-2b7a-4f3e-9c61-0a4e7b2d9f18"}}]})";

class IntegrationsTest : public testing_support::DriverTest {
 protected:
  // The models and the menu event enter the store first, then the wrappers are bound to those same
  // assets. The scene's components refer to them by id, so an event invoked here reaches the
  // manager once Load has run.
  void SetUp() override {
    DriverTest::SetUp();
    engine::AssetStore::LoadFolder(RepoContent() / "models");
    engine::AssetStore::LoadTexts({{"menu.json", MENU_EVENT}, {"integrations.json", SCENE}});
    mainMenuLoaded = rt::Event<>(engine::AssetStore::Get<rt::DataModelMember>("MainMenuLoaded"));
    scene = rt::SceneManagerModelInterface(engine::AssetStore::Get<rt::DataModel>("SceneManagerModel"));
    tutorial = rt::TutorialInterface(engine::AssetStore::Get<rt::DataModel>("TutorialModel"));
  }
  // Kept out of SetUp so that each test decides what comes before the scene: an initialised
  // analytics client, or a different platform.
  void Load() { engine::SceneLoader::Load("Integrations", engine::LoadSceneMode::Additive); }
  // Flattens each event to its name, followed by a space and the compact JSON of its parameters if
  // it has any. Step 3 becomes tutorial_step_started {"step":3}, while an event without parameters
  // is the bare name.
  Strings Sent() const {
    Strings out;
    for (const engine::AnalyticsEvent& e : engine::Analytics::Events())
      out.push_back(e.name + (e.params.empty() ? "" : " " + e.params.dump()));
    return out;
  }

  rt::SceneManagerModelInterface scene;
  rt::TutorialInterface tutorial;
  rt::Event<> mainMenuLoaded;
};

TEST_F(IntegrationsTest, LevelStartIsReportedOnceWithTheFirstLevelsNumber) {
  engine::Analytics::Initialize();
  Load();
  scene.CurrentLevelNumber.SetValue(1);
  scene.AfterLevelLoaded.Invoke();
  // The number changes before the second load, so a wrongly repeated report would show up as level
  // 2 in the list.
  scene.CurrentLevelNumber.SetValue(2);
  scene.AfterLevelLoaded.Invoke();
  EXPECT_EQ(Sent(), (Strings{"gameplay_started", R"(level_started {"level":1})"}));
  EXPECT_EQ(log.Texts(engine::LogType::Error), Strings{"Can't send level start event, level already started."});
  EXPECT_EQ(log.Texts(engine::LogType::Message).back(), "<color=#ffeb04>LEVEL START EVENT</color>");
}

// Events raised before initialisation are dropped, not kept for later: step 2 and the first menu
// event are missing from the expected list. Actions handed to SendOrWaitInit, tested below, do
// wait.
TEST_F(IntegrationsTest, MenuAndTutorialEventsAreSentAtOnceAndOnlyOnceTheClientIsInitialised) {
  Load();
  tutorial.TutorialStart.Invoke(2);  // before initialisation: the client refuses them
  mainMenuLoaded.Invoke();
  engine::Analytics::Initialize();
  mainMenuLoaded.Invoke();
  tutorial.TutorialStart.Invoke(3);
  tutorial.TutorialComplete.Invoke();
  EXPECT_EQ(Sent(), (Strings{"main_menu_loaded", R"(tutorial_step_started {"step":3})", "tutorial_step_completed"}));

  // A disabled manager reports nothing.
  AnalyticsManager::Instance()->SetEnabled(false);
  tutorial.TutorialComplete.Invoke();
  mainMenuLoaded.Invoke();
  // Still the three events from before the manager was disabled.
  EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(IntegrationsTest, QueuedActionsRunAtInitialisationMostRecentFirst) {
  Load();
  AnalyticsManager* analytics = nullptr;
  // GetIntegration picks the integration by the type of the pointer it fills, and must find the
  // same object as Instance().
  ASSERT_TRUE(engine::SceneLoader::FindLoaded("Integrations").RootObjects()[0]->GetComponent<IntegrationManager>()->GetIntegration(analytics));
  EXPECT_EQ(analytics, AnalyticsManager::Instance());
  Strings ran;
  // The waiting actions refer to the local ran, so initialisation has to happen before the test
  // ends.
  analytics->SendOrWaitInit([&] { ran.push_back("first"); });
  analytics->SendOrWaitInit([&] { ran.push_back("second"); });
  EXPECT_TRUE(ran.empty());
  engine::Analytics::Initialize();
  EXPECT_EQ(ran, (Strings{"second", "first"}));
  // With the client initialised nothing is queued: the action has run by the time the call
  // returns.
  analytics->SendOrWaitInit([&] { ran.push_back("now"); });
  EXPECT_EQ(ran.back(), "now");
}

TEST_F(IntegrationsTest, VibrationSettingDrivesTheHapticsSwitch) {
  auto* vibration = engine::AssetStore::Add(std::make_unique<rt::Members::BoolProperty>());
  vibration->SetValue(false);
  // Starts as the opposite of the stored false, so the first check passes only if enabling the
  // updater really applied the setting.
  engine::Haptics::SetEnabled(true);
  engine::GameObject* host = engine::GameObject::Create("Settings");
  // Inactive while the component is added and given its property, so that it is first enabled with
  // the reference in place.
  host->SetActive(false);
  auto* updater = host->AddComponent<Game::Scripts::Runtime::VibrationSettingsUpdater>();
  updater->IsVibroEnabled().SetReference(vibration);
  host->SetActive(true);
  EXPECT_FALSE(engine::Haptics::Enabled());  // the stored setting applies at enable
  vibration->SetValue(true);
  EXPECT_TRUE(engine::Haptics::Enabled());
  // A disabled updater no longer follows the property: the change to false below leaves haptics
  // on.
  host->SetActive(false);
  vibration->SetValue(false);
  EXPECT_TRUE(engine::Haptics::Enabled());
}

TEST_F(IntegrationsTest, PlatformSwitchOffActsOnlyOnTheMobilePlatform) {
  Load();
  // Looks the object up afresh each time, since the scene is unloaded and loaded again and an
  // earlier pointer would refer to the old copy. The cast on the null return gives both returns
  // one type, which the lambda's deduced return type requires.
  auto find = [] {
    for (engine::GameObject* o : engine::SceneLoader::FindLoaded("Integrations").RootObjects())
      if (o->Name() == "Platform only") return o;
    return static_cast<engine::GameObject*>(nullptr);
  };
  EXPECT_TRUE(find()->ActiveSelf());
  engine::SceneLoader::Unload(engine::SceneLoader::FindLoaded("Integrations"));
  // Set before the second Load, so that the component meets the new platform when its scene comes
  // up.
  engine::Platform::SetCurrent(engine::RuntimePlatform::Android);
  Load();
  EXPECT_FALSE(find()->ActiveSelf());
}

}  // namespace
