// What the autopilot tests read from a run's economy report: each level's purchases in the
// progression's order with their prices, the accounting and the customers' visits.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/testing/store_purchases.h"

namespace app_testing {

using ReportJson = nlohmann::ordered_json;

using testing_support::LevelOnePurchases;
using testing_support::LevelTwoPurchases;
using Purchase = testing_support::StorePurchase;

// Checks that every purchase of level was made, in order, at its price, each opening after the
// one before and after the game second after; returns the second the last one opened (-1 when
// the spots do not match).
inline double ExpectPurchasesInOrder(const ReportJson& report, const std::string& level,
                                     const std::vector<Purchase>& order, double after = -1) {
  std::vector<ReportJson> spots;
  for (const ReportJson& spot : report["spots"])
    if (spot["level"] == level) spots.push_back(spot);
  EXPECT_EQ(spots.size(), order.size()) << level << ": " << report["spots"].dump(1);
  if (spots.size() != order.size()) return -1;
  double previous = after;
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(spots[i]["spot"], order[i].spot) << level;
    EXPECT_EQ(spots[i]["spent"], order[i].price) << level << " " << order[i].spot;
    if (!spots[i]["openedAtSecond"].is_number()) {
      ADD_FAILURE() << level << " " << order[i].spot << " never opened";
      return -1;
    }
    EXPECT_GT(spots[i]["openedAtSecond"].get<double>(), previous)
        << level << " " << order[i].spot << " opened out of order";
    previous = spots[i]["openedAtSecond"].get<double>();
  }
  return previous;
}

// The accounting of the whole run: the balance is what was collected less what was spent, the
// customers' cash is collected or on the piles (of the level in play or of a closed one), and every customer who came
// in went out of the door, was sent home with a closing level or is still inside.
inline void ExpectTheAccountsHold(const ReportJson& report) {
  EXPECT_EQ(report["invariantsBroken"], "");
  EXPECT_EQ(report["balance"]["end"].get<long long>(), report["balance"]["opening"].get<long long>() +
                                                           report["cash"]["collected"].get<long long>() -
                                                           report["spent"].get<long long>());
  const ReportJson& cash = report["cash"];
  EXPECT_EQ(cash["paidByCustomers"].get<long long>(),
            cash["collected"].get<long long>() + cash["leftOnPiles"].get<long long>() +
                cash["leftInClosedLevels"].get<long long>() - cash["banknotesMintedAtZeroCash"].get<long long>());
  const ReportJson& customers = report["customers"];
  EXPECT_GT(customers["served"].get<long long>(), 0);
  EXPECT_EQ(customers["spawned"].get<long long>(), customers["left"].get<long long>() +
                                                       customers["sentHome"].get<long long>() +
                                                       customers["inside"].get<long long>())
      << customers.dump();
}

// No customer stayed inside longer than bound game seconds: neither one who left nor one still
// inside at any row of the timeline.
inline void ExpectNoCustomerStuck(const ReportJson& report, double bound) {
  double oldest = report["customers"]["oldestInsideSeconds"].get<double>();
  for (const ReportJson& row : report["timeline"]) oldest = std::max(oldest, row["oldestInsideSeconds"].get<double>());
  EXPECT_LT(report["customers"]["longestVisitSeconds"].get<double>(), bound) << report["customers"].dump();
  EXPECT_LT(oldest, bound) << "a customer was inside for " << oldest << " s";
}

}  // namespace app_testing
