// The autopilot plays level 1 from a fresh data folder, headless at the fixed 1/60 s frame and
// seeded, only through the arrow keys, until the level's last purchase completes it; the
// economy report shows every purchase of the level made in the progression's order, the
// accounts holding and no customer left waiting.
//
// The bound: level 1 is designed for 15 to 25 minutes of play (content/progression/README.md);
// the autopilot plays it as a steady player would and completes it in about 20, so the run gets
// GAME_SECONDS, the top of the designed span, and the level must be completed within it.
// CUSTOMER_SECONDS: a customer's visit takes a minute or two when the shelves it wants are
// stocked, and up to about three while it waits for goods the player brings from another floor
// (the autopilot fetches first for a shelf its customers have waited at for over a minute); one
// inside for five minutes has waited longer than a player would let it, or is stuck (waiting
// for an arrival that never comes or for goods the store no longer makes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/autopilot_report.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using testing_support::RepoContent;
using app_testing::Quote;
using app_testing::RunCommand;
using Json = nlohmann::ordered_json;

constexpr int GAME_SECONDS = 25 * 60;
constexpr double CUSTOMER_SECONDS = 5 * 60;

TEST(AutopilotTest, PlaysLevelOneToItsCompletionBuyingEverySpotInOrder) {
  app_testing::TempFolder temp;
  auto report = temp.Path() / "report.json";
  auto r = RunCommand(Quote(SHOPFLOOR_EXE) + " --content " + Quote(RepoContent().string()) + " --data-dir " +
                      Quote((temp.Path() / "data").string()) + " --headless --bot --seed 7 --seconds " +
                      std::to_string(GAME_SECONDS) + " --report " + Quote(report.string()));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto loaded1 = r.out.find("shopfloor: level 1 loaded: Level_01");
  auto completed = r.out.find("shopfloor: level completed: Level_01 (1 completed in all)");
  auto loaded2 = r.out.find("shopfloor: level 2 loaded: Level_02");
  ASSERT_NE(loaded1, std::string::npos) << r.out;
  ASSERT_NE(completed, std::string::npos) << r.out;
  ASSERT_NE(loaded2, std::string::npos) << r.out;
  EXPECT_LT(loaded1, completed);
  EXPECT_LT(completed, loaded2);
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "saves" / "main" / "Progress.save"));
  // The console shows the log without its rich-text markup and without empty lines.
  EXPECT_NE(r.out.find("\nLevelsManager: After level loaded. Handle Level_01, scene Level_01\n"), std::string::npos);
  EXPECT_EQ(r.out.find("<b>"), std::string::npos);
  EXPECT_EQ(r.out.find("\n\n"), std::string::npos);
  std::ifstream in(report);
  Json j = Json::parse(in);

  const double completedAt = app_testing::ExpectPurchasesInOrder(j, "Level_01", app_testing::LevelOnePurchases());
  EXPECT_GT(completedAt, 0);
  EXPECT_GE(j["levelCompletions"], 1);
  app_testing::ExpectTheAccountsHold(j);
  app_testing::ExpectNoCustomerStuck(j, CUSTOMER_SECONDS);
  std::cout << "level 1 completed at " << completedAt << " s of game time\n";

  // A restart on the same folder resumes in level 2, where the last purchase led.
  auto again = RunCommand(Quote(SHOPFLOOR_EXE) + " --content " + Quote(RepoContent().string()) + " --data-dir " +
                          Quote((temp.Path() / "data").string()) + " --headless --bot --seed 7 --seconds 2");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_NE(again.out.find("shopfloor: level 2 loaded: Level_02"), std::string::npos) << again.out;
  EXPECT_EQ(again.out.find("Level_01"), std::string::npos) << again.out;
}

// Killed at two minutes of game time (no save at quit), the run starts again on the same folder
// with the same seed: what the last autosave held stays bought, and the level still completes.
TEST(AutopilotTest, ARunKilledMidwayResumesFromItsLastAutosaveAndCompletesTheLevel) {
  app_testing::TempFolder temp;
  const std::string data = Quote((temp.Path() / "data").string());
  const std::string log = Quote((temp.Path() / "first.log").string());
  const std::string game = Quote(SHOPFLOOR_EXE) + " --content " + Quote(RepoContent().string()) + " --data-dir " + data +
                           " --headless --bot --seed 7 --seconds " + std::to_string(GAME_SECONDS);
  auto killed = RunCommand("sh -c '" + game + " > " + log + " 2>/dev/null & pid=$!; " +
                           "until grep -q \"2:00 of game time\" " + log + " 2>/dev/null; do " +
                           "kill -0 $pid 2>/dev/null || exit 9; sleep 0.05; done; kill -9 $pid; wait $pid; exit 0'");
  ASSERT_EQ(killed.exitCode, 0) << "the first run ended before two minutes of game time: " << killed.out;

  auto report = temp.Path() / "report.json";
  auto r = RunCommand(game + " --report " + Quote(report.string()));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("shopfloor: level completed: Level_01"), std::string::npos) << r.out;
  std::ifstream in(report);
  Json j = Json::parse(in);
  // The milk shelf, bought at about one minute and autosaved by two, is not bought again.
  std::vector<std::string> bought;
  for (const Json& spot : j["spots"])
    if (spot["level"] == "Level_01") bought.push_back(spot["spot"]);
  ASSERT_FALSE(bought.empty()) << j.dump(1);
  EXPECT_NE(bought.front(), "Milk Shelf") << j.dump(1);
  EXPECT_EQ(bought.back(), "Open the Next Store") << j.dump(1);
  EXPECT_GT(j["balance"]["opening"].get<long long>() + j["spent"].get<long long>(), 0);
}

}  // namespace
