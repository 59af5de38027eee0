// The store's economy at one moment: the ledger's counters, the player's balance (the wallet
// model's money property, WALLET_BALANCE) and what the world holds (economy_holdings.h): cash
// left on the money piles, customers inside (and how long the one in longest has been), goods on
// the shelves. The report's timeline and
// the invariant checks are made of these.
#pragma once

#include <cstdint>

#include "game/common/economy_ledger.h"

namespace Game::Scripts::Runtime {

struct EconomySnapshot {
  // The member asset of the wallet model that holds the balance.
  static constexpr const char* WALLET_BALANCE = "WalletModel.Money";

  double second = 0;  // unscaled game time
  EconomyLedger::Counters totals;
  std::int64_t balance = 0;
  std::int64_t cashOnPiles = 0;
  std::int64_t customersInside = 0;
  double oldestInside = 0;  // game seconds since the longest-present customer came in (0: none)
  std::int64_t goodsOnShelves = 0;

  // Reads the ledger and the balance and scans the active objects of the loaded scenes and
  // the persistent one. Throws (invalid operation, naming the asset) when the content has no
  // wallet balance.
  static EconomySnapshot Take();
};

}  // namespace Game::Scripts::Runtime
