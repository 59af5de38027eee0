// The economy report of --report FILE: a JSON summary of the run, written when it ends, and a
// timeline with one row every TIMELINE_SECONDS of game time (the first at 0, when the report
// starts after start-up). Counters come from the economy ledger, the balance and what the world
// holds from economy snapshots (game/common/economy_snapshot.h), so a seeded headless run
// writes the same report every time: nothing in it depends on the wall clock.
//
//   {"seed": 7 (null when unseeded), "gameSeconds": 600.0, "frames": 36000,
//    "customers": {"spawned", "served", "inside"},
//    "goods": {"produced", "sold", "thrownAway", "onShelves"},
//    "cash": {"paidByCustomers", "collected", "leftOnPiles", "banknotesMintedAtZeroCash"},
//    "spots": [{"spot": name, "spent": amount, "openedAtSecond": second or null}, ...],
//    "spent": at all spots, "balance": {"opening", "end"}, "levelCompletions": n,
//    "invariantsBroken": the lines of economy_invariants.h, empty when none broke,
//    "timeline": [{"second": 0, "balance", "customersInside", "goodsOnShelves"}, ...]}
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

#include "game/common/economy_snapshot.h"

namespace shopfloor {

class EconomyReport {
 public:
  static constexpr double TIMELINE_SECONDS = 10.0;

  // Takes the opening snapshot: the first timeline row and the opening balance.
  explicit EconomyReport(std::optional<std::uint32_t> seed);

  // Called after each frame with the (unscaled) game time so far.
  void AfterFrame(double seconds);
  void SetInvariantsBroken(std::string lines) { _invariantsBroken = std::move(lines); }

  nlohmann::ordered_json Summary(double seconds, int frames) const;
  // Empty on success, else what went wrong.
  std::string Write(const std::filesystem::path& file, double seconds, int frames) const;

 private:
  std::optional<std::uint32_t> _seed;
  std::int64_t _openingBalance = 0;
  struct Row {
    double second;
    std::int64_t balance, customersInside, goodsOnShelves;
  };
  void AddRow(double second);

  std::vector<Row> _timeline;
  double _nextRow = 0;
  std::string _invariantsBroken;
};

}  // namespace shopfloor
