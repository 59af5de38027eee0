// The analytics client over a scripted run of the first level with the real content: the events
// the game sends, read back from the JSON lines of --analytics-log, and what happens to events
// sent before the client is initialised.
#include "app/shopfloor/analytics_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/shopfloor/first_scene.h"
#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/platform/analytics.h"
#include "game/common/model_interfaces.h"
#include "mvvm/data_model.h"
#include "scene_management/world_graph_manager.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
namespace SM = corvane::SceneManagement::Runtime;
namespace rt = corvane::MVVM::Runtime;
using Strings = std::vector<std::string>;

class AnalyticsLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DriverOptions options;
    options.content = RepoContent();
    options.dataDir = data.Path();
    options.firstScene = shopfloor::FindFirstScene(options.content);
    driver = std::make_unique<engine::Driver>(options);
  }
  void TearDown() override { driver.reset(); }
  void StepUntilLoaded() {
    driver->Step();
    for (int i = 0; i < 600 && (SM::WorldGraphManager::IsLoading() || !SM::WorldGraphManager::Level.Loaded()); ++i)
      driver->Step();
    ASSERT_TRUE(SM::WorldGraphManager::Level.Loaded());
  }
  // The first level (whose guided start announces its first step), one more tutorial step
  // started and completed (raised as the level's tutorial steps raise them), the level
  // completed and the next one loaded.
  void PlayFirstLevel() {
    driver->Start();
    StepUntilLoaded();
    rt::TutorialInterface tutorial(engine::AssetStore::Get<rt::DataModel>("TutorialModel"));
    tutorial.TutorialStart.Invoke(1);
    tutorial.TutorialComplete.Invoke();
    SM::WorldGraphManager::TryCompleteLevel();
    SM::WorldGraphManager::TryLoadNextLevel();
    StepUntilLoaded();
    ASSERT_EQ(SM::WorldGraphManager::Level.Handle()->Name(), "Level_02");
  }
  // "name params" per line of the log file.
  Strings Lines(const std::filesystem::path& file) const {
    Strings out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      EXPECT_TRUE(j["time"].is_number()) << line;
      out.push_back(j["event"].get<std::string>() + " " + j["params"].dump());
    }
    return out;
  }

  engine::LogCapture log;
  app_testing::TempFolder data;
  std::unique_ptr<engine::Driver> driver;
};

TEST_F(AnalyticsLogTest, FirstLevelSendsLevelStartOnceAndTutorialStepsAsJsonLines) {
  ASSERT_EQ(shopfloor::StartAnalytics(data.Path(), "logs/events.jsonl"), "");
  PlayFirstLevel();
  // The workflow counts levels from 0: the first level is number 0.
  // The level's guided start announces its first step (0) as the level loads; the test then
  // raises step 1 and its completion.
  const Strings expected = {"gameplay_started {}", R"(level_started {"level":0})", R"(tutorial_step_started {"step":0})",
                            R"(tutorial_step_started {"step":1})", "tutorial_step_completed {}"};
  EXPECT_EQ(Lines(data.Path() / "logs" / "events.jsonl"), expected);
  EXPECT_EQ(engine::Analytics::Events().size(), expected.size());
  EXPECT_EQ(log.Texts(engine::LogType::Error), Strings{"Can't send level start event, level already started."});
}

TEST_F(AnalyticsLogTest, EventsBeforeTheClientIsInitialisedAreDropped) {
  engine::Analytics::WriteTo(data.Path() / "events.jsonl");
  driver->Start();
  StepUntilLoaded();
  EXPECT_TRUE(engine::Analytics::Events().empty());  // the level start went to a client not yet started
  ASSERT_EQ(shopfloor::StartAnalytics(data.Path(), ""), "");
  rt::TutorialInterface(engine::AssetStore::Get<rt::DataModel>("TutorialModel")).TutorialStart.Invoke(2);
  EXPECT_EQ(Lines(data.Path() / "events.jsonl"), Strings{R"(tutorial_step_started {"step":2})"});
}

TEST_F(AnalyticsLogTest, AnUnwritableLogIsRefusedAndTheClientStaysUninitialised) {
  std::filesystem::create_directories(data.Path() / "taken.jsonl");
  EXPECT_EQ(shopfloor::StartAnalytics(data.Path(), "taken.jsonl"),
            "cannot write the analytics log " + (data.Path() / "taken.jsonl").string());
  EXPECT_FALSE(engine::Analytics::IsInitialized());
}

}  // namespace
