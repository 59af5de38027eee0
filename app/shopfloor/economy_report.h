// The economy report of --report FILE: a JSON summary of the run, written when it ends, and the
// run's economy timeline (economy_timeline.h), one row every ten game seconds. Counters come from the economy ledger,
// the balance and what the world holds from economy snapshots (game/common/economy_snapshot.h), so a seeded headless
// run writes the same report every time: nothing in it depends on the wall clock.
//
//   {"seed": 7 (null when unseeded), "gameSeconds": 600.0, "frames": 36000,
//    "customers": {"spawned", "served", "left" (out of the door), "sentHome" (in the store when its
//                  level closed), "inside", "longestVisitSeconds" (of those who left),
//                  "oldestInsideSeconds" (how long the one in longest has been inside)},
//    "goods": {"produced", "sold", "thrownAway", "onShelves"},
//    "cash": {"paidByCustomers", "collected", "leftOnPiles", "leftInClosedLevels" (on the piles of
//             levels that closed, kept in their saves), "banknotesMintedAtZeroCash"},
//    "spots": [{"level": scene, "spot": name, "spent": amount, "openedAtSecond": second or null}, ...],
//    "spent": at all spots, "balance": {"opening", "end"}, "levelCompletions": n,
//    "invariantsBroken": the lines of economy_invariants.h, empty when none broke,
//    "timeline": [{"second": 0, "balance", "customersInside", "oldestInsideSeconds", "goodsOnShelves"}, ...]}
//
// Every customer spawned has left, was sent home or is inside: spawned = left + sentHome + inside;
// while no banknote is in flight, paidByCustomers = collected + leftOnPiles + leftInClosedLevels -
// banknotesMintedAtZeroCash.
//
// Spots are listed in the order they were first paid into or opened; game seconds are rounded
// to milliseconds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/shopfloor/economy_timeline.h"

namespace shopfloor {

class EconomyReport {
 public:
  // Takes the opening balance; the timeline, sampled by the run, outlives the report.
  EconomyReport(std::optional<std::uint32_t> seed, const EconomyTimeline& timeline);

  void SetInvariantsBroken(std::string lines) { _invariantsBroken = std::move(lines); }

  nlohmann::ordered_json Summary(double seconds, int frames) const;
  // Empty on success, else what went wrong.
  std::string Write(const std::filesystem::path& file, double seconds, int frames) const;

 private:
  std::optional<std::uint32_t> _seed;
  const EconomyTimeline& _timeline;
  std::int64_t _openingBalance = 0;
  std::string _invariantsBroken;
};

}  // namespace shopfloor
