// The level events dispatcher relays the level workflow into the scene manager model's events
// exactly while it is enabled.
#include "game/common/level_events_dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "mvvm/data_model.h"
#include "tests/scene_management/level_flow_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
using corvane::MVVM::Runtime::DataModel;
using corvane::MVVM::Runtime::SceneManagerModelInterface;
using Game::Scripts::Runtime::LevelEventsDispatcher;
using scene_flow_test::LevelFlowTest;
using scene_flow_test::SceneHandle;
using scene_flow_test::WorldGraphManager;
using Strings = std::vector<std::string>;

using testing_support::RepoContent;

// Listens on the model's side, so an entry in raised means the event went from the workflow
// through the dispatcher into the model.
class LevelEventsDispatcherTest : public LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    engine::AssetStore::LoadFolder(RepoContent() / "models");
    model = engine::AssetStore::Get<DataModel>("SceneManagerModel");
    // Without the model the lines below would work on a null pointer; the assertion ends SetUp
    // here instead.
    ASSERT_TRUE(model);
    // The dispatcher lives on a persistent object, so only enabling decides what it relays.
    host = engine::GameObject::Create("Dispatcher");
    dispatcher = host->AddComponent<LevelEventsDispatcher>();
    // The model is set before a test starts the flow, so the first load already has somewhere to
    // be relayed to.
    dispatcher->SceneManagerModel().SetModel(model);
    SceneManagerModelInterface view(model);
    // The view is local to SetUp, but the listeners stay with the model's events and go on filling
    // raised during the test.
    view.BeforeLevelLoaded.Invoked().Add([this] { raised.push_back("BeforeLevelLoaded"); });
    view.AfterLevelLoaded.Invoked().Add([this] { raised.push_back("AfterLevelLoaded"); });
    view.BeforeLevelCompletion.Invoked().Add([this] { raised.push_back("BeforeLevelCompletion"); });
    view.AfterLevelCompletion.Invoked().Add([this] { raised.push_back("AfterLevelCompletion"); });
  }

  DataModel* model = nullptr;
  engine::GameObject* host = nullptr;
  LevelEventsDispatcher* dispatcher = nullptr;
  Strings raised;
};

TEST_F(LevelEventsDispatcherTest, RelaysLoadsAndCompletionsOnlyWhileEnabledAndOnce) {
  StartFlow();
  Settle();
  manager->CompleteLevel();
  // There is no Settle after CompleteLevel, so both completion events must have been raised by the
  // time the call returns.
  EXPECT_EQ(raised, (Strings{"BeforeLevelLoaded", "AfterLevelLoaded", "BeforeLevelCompletion", "AfterLevelCompletion"}));

  // Emptied so that the next check sees only what happens while the dispatcher is disabled.
  raised.clear();
  dispatcher->SetEnabled(false);
  manager->ReloadLevel();
  Settle();
  manager->CompleteLevel();
  EXPECT_TRUE(raised.empty());

  // Enabled again after a disable: one subscription each, not two.
  dispatcher->SetEnabled(true);
  manager->ReloadLevel();
  Settle();
  // A doubled subscription would list each of the two names twice, four entries in all.
  EXPECT_EQ(raised, (Strings{"BeforeLevelLoaded", "AfterLevelLoaded"}));
}

}  // namespace
