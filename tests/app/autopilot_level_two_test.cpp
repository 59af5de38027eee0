// The autopilot plays on from level 1 into level 2 (headless, seeded, from a fresh data folder)
// until level 2's last purchase completes it; the report shows both levels' purchases made in
// their progressions' order, the accounts holding and no customer left waiting.
//
// The bound: level 2, the market hall, is designed for 40 to 50 minutes of play after level 1's
// 15 to 25 (content/progression/README.md), so the run gets their two tops together and level 2
// must be completed within LEVEL_TWO_SECONDS of level 1's completion. A run of this length takes
// over a minute in the optimised build, so the test is built there only (label "long").
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "tests/app/autopilot_report.h"
#include "tests/app/run_process.h"
#include "tests/testing/repo_content.h"

namespace {
using app_testing::Quote;
using app_testing::ReportJson;
using app_testing::RunCommand;

constexpr int LEVEL_ONE_SECONDS = 25 * 60;
constexpr int LEVEL_TWO_SECONDS = 50 * 60;
constexpr double CUSTOMER_SECONDS = 5 * 60;  // as in autopilot_test.cpp

TEST(AutopilotLevelTwoTest, PlaysOnIntoTheMarketHallAndCompletesItBuyingEverySpotInOrder) {
  app_testing::TempFolder temp;
  auto report = temp.Path() / "report.json";
  auto r = RunCommand(Quote(SHOPFLOOR_EXE) + " --content " + Quote(testing_support::RepoContent().string()) + " --data-dir " +
                      Quote((temp.Path() / "data").string()) + " --headless --bot --seed 11 --seconds " +
                      std::to_string(LEVEL_ONE_SECONDS + LEVEL_TWO_SECONDS) + " --report " + Quote(report.string()));
  ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  auto loaded2 = r.out.find("shopfloor: level 2 loaded: Level_02");
  auto completed2 = r.out.find("shopfloor: level completed: Level_02 (2 completed in all)");
  ASSERT_NE(loaded2, std::string::npos);
  ASSERT_NE(completed2, std::string::npos) << "level 2 was not completed";
  EXPECT_LT(loaded2, completed2);
  std::ifstream in(report);
  ReportJson j = ReportJson::parse(in);

  const double levelOne = app_testing::ExpectPurchasesInOrder(j, "Level_01", app_testing::LevelOnePurchases());
  EXPECT_GT(levelOne, 0);
  EXPECT_LT(levelOne, LEVEL_ONE_SECONDS);
  const double levelTwo =
      app_testing::ExpectPurchasesInOrder(j, "Level_02", app_testing::LevelTwoPurchases(), levelOne);
  EXPECT_GT(levelTwo, levelOne);
  EXPECT_LT(levelTwo - levelOne, LEVEL_TWO_SECONDS);
  EXPECT_EQ(j["levelCompletions"], 2);
  app_testing::ExpectTheAccountsHold(j);
  // Level 1's customers still in its store when it closed went home with it.
  EXPECT_GT(j["customers"]["sentHome"].get<long long>(), 0);
  app_testing::ExpectNoCustomerStuck(j, CUSTOMER_SECONDS);
  std::cout << "level 1 completed at " << levelOne << " s, level 2 at " << levelTwo << " s of game time ("
            << levelTwo - levelOne << " s in level 2)\n";
}

}  // namespace
