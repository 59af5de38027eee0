// The game's real start-up with the authored levels, headless with the autopilot: levels are
// played in order and the progress survives a restart through the save files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/run_process.h"

namespace {
using app_testing::Quote;
using app_testing::RunCommand;

std::string Content() {
  const char* dir = std::getenv("SHOPFLOOR_CONTENT");
  return dir && *dir ? dir : SHOPFLOOR_CONTENT_DIR;
}

std::string Game(const app_testing::TempFolder& data, const std::string& args) {
  return Quote(SHOPFLOOR_EXE) + " --content " + Quote(Content()) + " --data-dir " + Quote(data.Path().string()) +
         " --headless --bot " + args;
}

TEST(LevelFlowTest, AutopilotPlaysTheLevelsAndARestartResumesAtTheSavedOne) {
  app_testing::TempFolder data;
  auto first = RunCommand(Game(data, "--seconds 25"));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  auto loaded1 = first.out.find("shopfloor: level 1 loaded: Level_01");
  auto completed = first.out.find("shopfloor: level completed: Level_01 (1 completed in all)");
  auto loaded2 = first.out.find("shopfloor: level 2 loaded: Level_02");
  ASSERT_NE(loaded1, std::string::npos) << first.out;
  ASSERT_NE(completed, std::string::npos) << first.out;
  ASSERT_NE(loaded2, std::string::npos) << first.out;
  EXPECT_LT(loaded1, completed);
  EXPECT_LT(completed, loaded2);
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "saves" / "main" / "Progress.save"));
  // The console shows the log without its rich-text markup and without empty lines.
  EXPECT_NE(first.out.find("\nLevelsManager: After level loaded. Handle Level_01, scene Level_01\n"), std::string::npos)
      << first.out;
  EXPECT_EQ(first.out.find("<b>"), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find("\n\n"), std::string::npos) << first.out;

  auto second = RunCommand(Game(data, "--seconds 2"));
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_NE(second.out.find("shopfloor: level 2 loaded: Level_02"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("Level_01"), std::string::npos) << second.out;
}

// After the last level the run says once that the graph is done (it used to go silent), and
// the next start begins at the first level again.
TEST(LevelFlowTest, TheEndOfTheLevelsIsSaidOnceAndTheNextStartBeginsAtTheFirstLevel) {
  app_testing::TempFolder data;
  auto first = RunCommand(Game(data, "--seconds 65"));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const std::string done = "shopfloor: all levels completed; the next start begins at the first level\n";
  auto said = first.out.find(done);
  ASSERT_NE(said, std::string::npos) << first.out;
  EXPECT_LT(first.out.find("shopfloor: level completed: Level_02 (2 completed in all)"), said);
  EXPECT_EQ(first.out.find(done, said + 1), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("shopfloor: 1:00 of game time, level 2 (Level_02), 2 levels completed\n"), std::string::npos)
      << first.out;
  // The autopilot loads no level that is not there.
  EXPECT_EQ(first.out.find("Next level not found"), std::string::npos) << first.out;

  auto second = RunCommand(Game(data, "--seconds 1"));
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_NE(second.out.find(" loaded: Level_01"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("Level_02"), std::string::npos) << second.out;
}

TEST(LevelFlowTest, ADamagedSaveIsReportedAndTheGameStartsAtTheEntryLevel) {
  app_testing::TempFolder data;
  std::filesystem::create_directories(data.Path() / "saves" / "main");
  {
    std::ofstream bad(data.Path() / "saves" / "main" / "Progress.save", std::ios::binary);
    bad << "not a save";
  }
  auto r = RunCommand(Game(data, "--seconds 1"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Progress.save"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shopfloor: level 1 loaded: Level_01"), std::string::npos) << r.out;
}

}  // namespace
