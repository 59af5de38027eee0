// The store's economy ledger: the counters of one run that the economy report prints and the
// soak and the tests check (economy_invariants.h). Game code records into it where the event
// happens; it resets with every run (engine::StaticState) and counts level completions itself
// from the level workflow (WorldGraphManager::AfterLevelCompletion, subscribed before the first
// scene of each run).
//
// Where each record belongs in the store's code:
// - CustomerSpawned: CustomersController takes a customer from its pool into the store.
// - CustomerServed: CashDesk hands a customer its box (the purchases are paid).
// - CustomerLeft(visit): a customer walks out of the door, visit game seconds after it came in.
// - CustomersSentHome(n): a level closes with n customers still in its store (they go back to
//   their pool with it). Every customer spawned has left, was sent home or is still inside.
// - GoodsProduced(n): a source, start pack or ItemsMaker puts n goods out.
// - GoodsSold(n): CashDesk packs n purchases of a customer that have a price.
// - GoodsThrownAway(n): GarbageCan takes n goods from the player.
// - CashPaid(amount): CashDesk adds a customer's prices to its money pile's cash.
// - CashCollected(amount): a banknote's amount reaches the balance (CurrencyPickupItem).
// - CashLeftInClosedLevel(amount): a money pile goes with its level holding amount of cash (it
//   stays in the level's save).
// - BanknoteMintedAtZeroCash(): a money pile hands out a banknote while its cash is 0; such a
//   banknote is worth 1, so it adds 1 to the collected cash that no customer paid.
// - Spent(level, spot, amount): a PurchasingSpot drains amount of the balance into its content;
//   SpotOpened(level, spot): that content opens. spot is the content's object name, level its scene's.
// Together with what the world holds (economy_snapshot.h) the accounting reads:
//   cash paid = collected + left on piles + left in closed levels - minted at zero cash
//   balance = opening balance + collected - spent
//
// Records take the game time from the engine's unscaled clock. Counters only grow.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ordered_map.h"

namespace Game::Scripts::Runtime {

class EconomyLedger {
 public:
  struct Counters {
    std::int64_t customersSpawned = 0;
    std::int64_t customersServed = 0;
    std::int64_t customersLeft = 0;
    std::int64_t customersSentHome = 0;
    std::int64_t goodsProduced = 0;
    std::int64_t goodsSold = 0;
    std::int64_t goodsThrownAway = 0;
    std::int64_t cashPaid = 0;
    std::int64_t cashCollected = 0;
    std::int64_t cashLeftInClosedLevels = 0;
    std::int64_t banknotesMintedAtZeroCash = 0;
    std::int64_t spent = 0;  // at every spot together
    std::int64_t levelCompletions = 0;

    bool operator==(const Counters&) const = default;
  };

  struct Spot {
    std::string level;  // the scene the spot stands in
    std::string name;   // its content's object name
    std::int64_t spent = 0;
    double openedAt = -1;  // game second of the opening; -1: not opened in this run
    bool operator==(const Spot&) const = default;
  };
  using Spots = engine::OrderedMap<std::string, Spot>;

  static void CustomerSpawned();
  static void CustomerServed();
  static void CustomerLeft(double visitSeconds);
  static void CustomersSentHome(std::int64_t count);
  static void GoodsProduced(std::int64_t count = 1);
  static void GoodsSold(std::int64_t count = 1);
  static void GoodsThrownAway(std::int64_t count = 1);
  static void CashPaid(std::int64_t amount);
  static void CashCollected(std::int64_t amount);
  static void CashLeftInClosedLevel(std::int64_t amount);
  static void BanknoteMintedAtZeroCash();
  // Spots are told apart by level and name: "level/name" is the key of SpotRecords().
  static void Spent(const std::string& level, const std::string& spot, std::int64_t amount);
  static void SpotOpened(const std::string& level, const std::string& spot);
  static void LevelCompleted();

  static const Counters& Totals();
  // The longest visit (game seconds from the door in to the door out) of the customers who left.
  static double LongestVisit();
  // In the order the spots were first paid into or opened.
  static const Spots& SpotRecords();
};

}  // namespace Game::Scripts::Runtime
