// The economy's invariants, checked over successive snapshots of one run (the autopilot's run
// checks them every game minute, the soak for hours):
// - the balance is never negative;
// - balance = opening balance + collected - spent, where the opening balance is what the first
//   snapshot's balance was before its counters (a fresh run opens at 0: balance = collected -
//   spent);
// - no counter of the ledger ever decreases.
// The pile accounting (cash paid = collected + left on piles + left in closed levels - minted at
// zero cash) holds only
// while no banknote is in flight, so it is the report's to show, not a check at any moment.
#pragma once

#include <cstdint>
#include <string>

#include "game/common/economy_snapshot.h"

namespace Game::Scripts::Runtime {

class EconomyInvariants {
 public:
  explicit EconomyInvariants(const EconomySnapshot& first);

  // Checks now against the first snapshot and the one checked last. Empty when every
  // invariant holds; else one line per broken one, each naming the game time and the values.
  [[nodiscard]] std::string Check(const EconomySnapshot& now);

  std::int64_t OpeningBalance() const { return _openingBalance; }

 private:
  std::int64_t _openingBalance;
  EconomySnapshot _last;
};

}  // namespace Game::Scripts::Runtime
