// The economy invariants over successive snapshots: each broken one is one line naming the
// game time and the values; a run that opened with money keeps its opening balance.
#include "game/common/economy_invariants.h"

#include <gtest/gtest.h>

namespace {
using Game::Scripts::Runtime::EconomyInvariants;
using Game::Scripts::Runtime::EconomySnapshot;

EconomySnapshot At(double second, std::int64_t balance, std::int64_t collected, std::int64_t spent) {
  EconomySnapshot s;
  s.second = second;
  s.balance = balance;
  s.totals.cashCollected = collected;
  s.totals.spent = spent;
  return s;
}

TEST(EconomyInvariantsTest, NamesEachBrokenInvariant) {
  struct Case {
    const char* label;
    EconomySnapshot now;
    std::string broken;
  } cases[] = {
      {"all hold", At(60, 30, 50, 20), ""},
      {"spent more than collected", At(60, -5, 15, 20),
       "economy invariant broken at 60.00 s of game time: the balance -5 is negative\n"},
      {"money from nowhere", At(60, 31, 50, 20),
       "economy invariant broken at 60.00 s of game time: the balance 31 is not opening 0 + collected 50 - spent 20 = "
       "30\n"},
      {"a counter went down",
       [] {
         EconomySnapshot s = At(120, 0, 10, 10);
         s.totals.customersServed = 2;
         return s;
       }(),
       "economy invariant broken at 120.00 s of game time: customers served went down from 3 (at 60.00 s) to 2\n"},
  };
  for (const Case& c : cases) {
    EconomySnapshot previous = At(60, 0, 10, 10);
    previous.totals.customersServed = c.now.totals.customersServed ? 3 : 0;
    EconomyInvariants invariants(At(0, 0, 0, 0));
    ASSERT_EQ(invariants.Check(previous), "") << c.label;
    EXPECT_EQ(invariants.Check(c.now), c.broken) << c.label;
  }
}

TEST(EconomyInvariantsTest, ComparesWithTheLastCheckAndKeepsTheOpeningBalance) {
  // A run resumed from a save with 100 in the wallet and 10 collected before the first check.
  EconomyInvariants invariants(At(0.5, 110, 10, 0));
  EXPECT_EQ(invariants.OpeningBalance(), 100);
  EXPECT_EQ(invariants.Check(At(60, 140, 60, 20)), "");
  EconomySnapshot fewer = At(120, 130, 50, 20);
  EXPECT_EQ(invariants.Check(fewer),
            "economy invariant broken at 120.00 s of game time: cash collected went down from 60 (at 60.00 s) to 50\n");
  // Measured against the last check, not the first: 50 is where the count now stands.
  EXPECT_EQ(invariants.Check(At(180, 130, 50, 20)), "");
}

}  // namespace
