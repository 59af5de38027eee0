// The economy ledger: what the store records adds up per run, spots keep their first order and
// opening second, nothing can be taken back, and level completions are counted from the
// workflow without any game code.
#include "game/common/economy_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "tests/scene_management/level_flow_fixture.h"
#include "tests/testing/driver_fixture.h"

namespace {
using Game::Scripts::Runtime::EconomyLedger;
using Counters = EconomyLedger::Counters;

// The ledger is used through static calls, so the tests rely on each one starting with a fresh
// driver to begin from empty totals.
class EconomyLedgerTest : public testing_support::DriverTest {};

TEST_F(EconomyLedgerTest, RecordsAddUpAndSpotsKeepTheirOrderAndOpeningSecond) {
  EconomyLedger::CustomerSpawned();
  EconomyLedger::CustomerSpawned();
  EconomyLedger::CustomerServed();
  EconomyLedger::CustomerLeft(42.5);
  EconomyLedger::CustomerLeft(17.0);  // a shorter visit keeps the longest
  EconomyLedger::CustomersSentHome(3);
  EconomyLedger::GoodsProduced(6);
  // Without an amount one good is counted, so the total becomes 6 + 1 = 7.
  EconomyLedger::GoodsProduced();
  EconomyLedger::GoodsSold(3);
  EconomyLedger::GoodsThrownAway(2);
  EconomyLedger::CashPaid(12);
  EconomyLedger::CashCollected(9);
  EconomyLedger::CashLeftInClosedLevel(4);
  EconomyLedger::BanknoteMintedAtZeroCash();
  // Spending alone is enough to create a spot's record, before it is ever opened; this one comes
  // first in the order.
  EconomyLedger::Spent("Level_01", "Juice press", 5);
  Steps(90);  // 1.5 s
  EconomyLedger::Spent("Level_01", "Milk shelf", 20);
  EconomyLedger::SpotOpened("Level_01", "Milk shelf");
  EconomyLedger::Spent("Level_01", "Juice press", 4);
  // The level is part of the record's key, so this adds a third record and leaves the 20 spent in
  // Level_01 alone.
  EconomyLedger::Spent("Level_02", "Milk shelf", 40);  // another level's spot of the same name
  Steps(30);
  // Thirty more steps are 0.5 s, so this call comes at 2.0 s, yet the record has to stay at 1.5.
  EconomyLedger::SpotOpened("Level_01", "Milk shelf");  // a second opening keeps the first second

  Counters expected;
  expected.customersSpawned = 2;
  expected.customersServed = 1;
  expected.customersLeft = 2;
  expected.customersSentHome = 3;
  expected.goodsProduced = 7;
  expected.goodsSold = 3;
  expected.goodsThrownAway = 2;
  expected.cashPaid = 12;
  expected.cashCollected = 9;
  expected.cashLeftInClosedLevels = 4;
  expected.banknotesMintedAtZeroCash = 1;
  // The sum over all spots and levels: 5 + 20 + 4 + 40 = 69.
  expected.spent = 69;
  EXPECT_EQ(EconomyLedger::Totals(), expected);
  EXPECT_EQ(EconomyLedger::LongestVisit(), 42.5);

  std::vector<std::string> order;
  for (auto [name, spot] : EconomyLedger::SpotRecords()) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"Level_01/Juice press", "Level_01/Milk shelf", "Level_02/Milk shelf"}));
  // Two payments of 5 and 4 add up to 9, and the later one does not move the spot in the order. An
  // opening second of -1 marks a spot that has not opened.
  EXPECT_EQ(EconomyLedger::SpotRecords().At("Level_01/Juice press"), (EconomyLedger::Spot{"Level_01", "Juice press", 9, -1}));
  EXPECT_EQ(EconomyLedger::SpotRecords().At("Level_01/Milk shelf").spent, 20);
  EXPECT_NEAR(EconomyLedger::SpotRecords().At("Level_01/Milk shelf").openedAt, 1.5, 1e-4);
  EXPECT_EQ(EconomyLedger::SpotRecords().At("Level_02/Milk shelf"), (EconomyLedger::Spot{"Level_02", "Milk shelf", 40, -1}));

  // The next run starts from nothing.
  driver = std::make_unique<engine::Driver>();
  // Once a new driver has replaced the old one and started, the totals, the longest visit and the
  // spot records must all be back to empty.
  driver->Start();
  EXPECT_EQ(EconomyLedger::Totals(), Counters{});
  EXPECT_EQ(EconomyLedger::LongestVisit(), 0);
  EXPECT_TRUE(EconomyLedger::SpotRecords().Empty());
}

TEST_F(EconomyLedgerTest, NegativeAmountsAreRefusedAndChangeNothing) {
  EconomyLedger::CashPaid(5);
  struct Case {
    // The lambdas capture nothing, so each converts to a plain function pointer and a row can
    // carry its own call.
    void (*record)();
    const char* message;
  } cases[] = {
      {[] { EconomyLedger::GoodsProduced(-1); }, "EconomyLedger: goods produced cannot be negative (-1)"},
      {[] { EconomyLedger::GoodsSold(-2); }, "EconomyLedger: goods sold cannot be negative (-2)"},
      {[] { EconomyLedger::GoodsThrownAway(-3); }, "EconomyLedger: goods thrown away cannot be negative (-3)"},
      {[] { EconomyLedger::CashPaid(-4); }, "EconomyLedger: cash paid cannot be negative (-4)"},
      {[] { EconomyLedger::CashCollected(-5); }, "EconomyLedger: cash collected cannot be negative (-5)"},
      {[] { EconomyLedger::Spent("Level_01", "Oven", -6); }, "EconomyLedger: money spent cannot be negative (-6)"},
      {[] { EconomyLedger::CustomersSentHome(-7); }, "EconomyLedger: customers sent home cannot be negative (-7)"},
      {[] { EconomyLedger::CashLeftInClosedLevel(-8); },
       "EconomyLedger: cash left in a closed level cannot be negative (-8)"},
  };
  for (const Case& c : cases) {
    try {
      c.record();
      // Reached only when the call did not throw. It records a failure without leaving the test,
      // so the remaining rows still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Only the 5 paid before the loop may remain. The refused spending on the oven must not leave an
  // empty spot record behind either.
  Counters expected;
  expected.cashPaid = 5;
  EXPECT_EQ(EconomyLedger::Totals(), expected);
  EXPECT_TRUE(EconomyLedger::SpotRecords().Empty());
}

class EconomyLedgerLevelsTest : public scene_flow_test::LevelFlowTest {};

TEST_F(EconomyLedgerLevelsTest, CountsEveryLevelCompletionOfTheWorkflow) {
  StartFlow();
  Settle();
  // Loading a level is not a completion, so the count is still 0 after the flow has started.
  EXPECT_EQ(EconomyLedger::Totals().levelCompletions, 0);
  manager->CompleteLevel();
  // The level is loaded again and settled before the second completion, giving two separate
  // completions to count.
  manager->ReloadLevel();
  Settle();
  manager->CompleteLevel();
  EXPECT_EQ(EconomyLedger::Totals().levelCompletions, 2);
}

}  // namespace
