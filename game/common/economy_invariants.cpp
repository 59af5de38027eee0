/*
 * Compares each new economy snapshot with the opening balance fixed at construction and with the
 * snapshot checked just before it. Broken rules are gathered as text rather than thrown, so one
 * call can report several. Snapshots must come in the order they were taken, because each call
 * leaves its own as the baseline for the next.
 */
#include "game/common/economy_invariants.h"

#include <fmt/format.h>

namespace Game::Scripts::Runtime {
namespace {

struct Named {
  const char* name;
  std::int64_t EconomyLedger::Counters::*counter;
};

// Member pointers let one loop compare the counters by name; a new ledger counter is watched for
// decreases once it has a row here.
constexpr Named COUNTERS[] = {
    {"customers spawned", &EconomyLedger::Counters::customersSpawned},
    {"customers served", &EconomyLedger::Counters::customersServed},
    {"customers left", &EconomyLedger::Counters::customersLeft},
    {"customers sent home", &EconomyLedger::Counters::customersSentHome},
    {"goods produced", &EconomyLedger::Counters::goodsProduced},
    {"goods sold", &EconomyLedger::Counters::goodsSold},
    {"goods thrown away", &EconomyLedger::Counters::goodsThrownAway},
    {"cash paid", &EconomyLedger::Counters::cashPaid},
    {"cash collected", &EconomyLedger::Counters::cashCollected},
    {"cash left in closed levels", &EconomyLedger::Counters::cashLeftInClosedLevels},
    {"banknotes minted at zero cash", &EconomyLedger::Counters::banknotesMintedAtZeroCash},
    {"money spent", &EconomyLedger::Counters::spent},
    {"level completions", &EconomyLedger::Counters::levelCompletions},
};

}  // namespace

// Undoes the movements already in the first snapshot: balance 120, collected 100 and spent 30 give
// an opening balance of 50.
EconomyInvariants::EconomyInvariants(const EconomySnapshot& first)
    : _openingBalance(first.balance - first.totals.cashCollected + first.totals.spent), _last(first) {}

std::string EconomyInvariants::Check(const EconomySnapshot& now) {
  std::string broken;
  auto add = [&](std::string line) {
    broken += fmt::format("economy invariant broken at {:.2f} s of game time: {}\n", now.second, line);
  };
  if (now.balance < 0) add(fmt::format("the balance {} is negative", now.balance));
  std::int64_t expected = _openingBalance + now.totals.cashCollected - now.totals.spent;
  if (now.balance != expected)
    add(fmt::format("the balance {} is not opening {} + collected {} - spent {} = {}", now.balance, _openingBalance,
                    now.totals.cashCollected, now.totals.spent, expected));
  for (const Named& c : COUNTERS) {
    std::int64_t before = _last.totals.*c.counter, after = now.totals.*c.counter;
    if (after < before)
      add(fmt::format("{} went down from {} (at {:.2f} s) to {}", c.name, before, _last.second, after));
  }
  // Replaced even after a broken rule, so a counter reading 5, 3, 4 is reported at 3 but not at 4.
  _last = now;
  return broken;
}

}  // namespace Game::Scripts::Runtime
