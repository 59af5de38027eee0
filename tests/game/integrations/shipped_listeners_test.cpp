// The level listeners as the shipped scenes place them: the start scene's fade screen covers
// each level change at once and fades out from the frame after the level's objects exist, and
// each level's dispatcher relays its workflow events exactly once per event.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/ui/canvas_group.h"
#include "game/common/model_interfaces.h"
#include "mvvm/data_model.h"
#include "scene_management/world_graph_manager.h"
#include "tests/testing/repo_content.h"

namespace {
namespace fs = std::filesystem;
namespace rt = corvane::MVVM::Runtime;
using corvane::SceneManagement::Runtime::SceneHandle;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Strings = std::vector<std::string>;

using testing_support::RepoContent;

class ShippedListenersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{RepoContent(), {}, "Start"});
    driver->Start();
    ASSERT_TRUE(driver->StartupFailures().empty()) << driver->StartupFailures().front();
    for (engine::GameObject* o : engine::SceneLoader::FindLoaded("Start").RootObjects())
      if (o->Name() == "Fade Screen") cover = o->FindChild("Cover")->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(cover, nullptr);
    model = rt::SceneManagerModelInterface(engine::AssetStore::Get<rt::DataModel>("SceneManagerModel"));
    model.AfterLevelLoaded.Invoked().Add([this] { relayed.push_back("AfterLevelLoaded"); });
    model.BeforeLevelCompletion.Invoked().Add([this] { relayed.push_back("BeforeLevelCompletion"); });
    model.AfterLevelCompletion.Invoked().Add([this] { relayed.push_back("AfterLevelCompletion"); });
    WorldGraphManager::Level.AfterLoad.Add([this](WorldGraphManager*, SceneHandle*, engine::Scene) {
      coverAtAfterLoad.push_back(cover->Alpha());
      loadFrame = driver->GetWorld().GetTime().frameCount;
    });
  }
  void TearDown() override { driver.reset(); }
  // Steps until the level is loaded, then on until the frame after its load.
  void SettleLoad() {
    for (int i = 0; i < 120 && (WorldGraphManager::IsLoading() || !WorldGraphManager::Level.Loaded()); ++i)
      driver->Step();
    ASSERT_TRUE(WorldGraphManager::Level.Loaded());
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
  engine::ui::CanvasGroup* cover = nullptr;
  rt::SceneManagerModelInterface model;
  Strings relayed;
  std::vector<float> coverAtAfterLoad;
  int loadFrame = -1;
};

TEST_F(ShippedListenersTest, AReloadIsCoveredAtOnceAndFadesOutFromTheFrameAfterTheLevelExists) {
  SettleLoad();
  driver->Steps(60);
  EXPECT_EQ(cover->Alpha(), 0.0f);  // the first level's fade is over

  std::vector<float> coverAtBeforeLoad;
  WorldGraphManager::Level.BeforeLoad.Add(
      [&](WorldGraphManager*, SceneHandle*) { coverAtBeforeLoad.push_back(cover->Alpha()); });
  WorldGraphManager::TryReloadLevel();
  SettleLoad();
  ASSERT_EQ(coverAtBeforeLoad, std::vector<float>{1.0f});  // covered inside the call that begins the load
  ASSERT_EQ(coverAtAfterLoad.size(), 2u);
  EXPECT_EQ(coverAtAfterLoad[1], 1.0f);  // still covered when the level's objects exist
  // The frame of the load ends covered; the fade out runs from the next one.
  while (driver->GetWorld().GetTime().frameCount == loadFrame) driver->Step();
  EXPECT_EQ(cover->Alpha(), 1.0f);
  driver->Step();
  EXPECT_GT(cover->Alpha(), 0.0f);
  EXPECT_LT(cover->Alpha(), 1.0f);
}

TEST_F(ShippedListenersTest, EachLevelsDispatcherRelaysEveryEventOnce) {
  SettleLoad();
  WorldGraphManager::TryReloadLevel();
  SettleLoad();
  WorldGraphManager::TryCompleteLevel();
  WorldGraphManager::TryLoadNextLevel();
  SettleLoad();
  ASSERT_EQ(WorldGraphManager::Level.Handle()->Name(), "Level_02");
  EXPECT_EQ(relayed, (Strings{"AfterLevelLoaded", "AfterLevelLoaded", "BeforeLevelCompletion", "AfterLevelCompletion",
                              "AfterLevelLoaded"}));
}

}  // namespace
