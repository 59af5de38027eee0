/*
 * Keeps one run's economy counts in a single state object, which the static recording methods
 * write and the getters read. Amounts passed in by callers are checked before anything changes, so
 * a negative one throws and leaves the ledger as it was. Payments are booked twice, in a run total
 * and in a record for each spot. Level completions come in through a workflow event that is hooked
 * at startup.
 */
#include "game/common/economy_ledger.h"

#include "engine/exceptions.h"
#include "engine/startup.h"
#include "engine/statics.h"
#include "engine/time.h"
#include "scene_management/world_graph_manager.h"

namespace Game::Scripts::Runtime {
namespace {
namespace SM = corvane::SceneManagement::Runtime;

struct Ledger {
  EconomyLedger::Counters counters;
  EconomyLedger::Spots spots;
  double longestVisit = 0;
};

// Returns a reference, so callers change the run's ledger in place.
Ledger& State() { return engine::StaticState<Ledger>(); }

// Zero passes; -1 throws, with the label and the amount in the message.
void RequireNotNegative(std::int64_t amount, const char* what) {
  if (amount < 0)
    throw engine::ArgumentOutOfRangeException(std::string("EconomyLedger: ") + what + " cannot be negative (" +
                                              std::to_string(amount) + ")");
}

void Add(std::int64_t& counter, std::int64_t amount, const char* what) {
  RequireNotNegative(amount, what);
  counter += amount;
}

// The event's arguments are ignored: whichever level was completed, the count rises by one.
void OnLevelCompleted(SM::WorldGraphManager*, SM::SceneHandle*, engine::Scene) { EconomyLedger::LevelCompleted(); }

// The workflow's events are cleared with every reset, so each run subscribes anew.
const bool g_hook =
    engine::Startup::Register(engine::StartupPhase::BeforeFirstScene, "EconomyLedger.CountLevelCompletions",
                              [] { SM::WorldGraphManager::AfterLevelCompletion.Add(&OnLevelCompleted); });

}  // namespace

void EconomyLedger::CustomerSpawned() { ++State().counters.customersSpawned; }
void EconomyLedger::CustomerServed() { ++State().counters.customersServed; }
void EconomyLedger::CustomerLeft(double visitSeconds) {
  Ledger& ledger = State();
  ++ledger.counters.customersLeft;
  // Keeps the maximum, starting from 0: visits of 12, 30 and 20 seconds leave 30.
  if (visitSeconds > ledger.longestVisit) ledger.longestVisit = visitSeconds;
}
void EconomyLedger::CustomersSentHome(std::int64_t count) {
  Add(State().counters.customersSentHome, count, "customers sent home");
}
void EconomyLedger::GoodsProduced(std::int64_t count) { Add(State().counters.goodsProduced, count, "goods produced"); }
void EconomyLedger::GoodsSold(std::int64_t count) { Add(State().counters.goodsSold, count, "goods sold"); }
void EconomyLedger::GoodsThrownAway(std::int64_t count) {
  Add(State().counters.goodsThrownAway, count, "goods thrown away");
}
void EconomyLedger::CashPaid(std::int64_t amount) { Add(State().counters.cashPaid, amount, "cash paid"); }
void EconomyLedger::CashCollected(std::int64_t amount) {
  Add(State().counters.cashCollected, amount, "cash collected");
}
void EconomyLedger::CashLeftInClosedLevel(std::int64_t amount) {
  Add(State().counters.cashLeftInClosedLevels, amount, "cash left in a closed level");
}
void EconomyLedger::BanknoteMintedAtZeroCash() { ++State().counters.banknotesMintedAtZeroCash; }
void EconomyLedger::LevelCompleted() { ++State().counters.levelCompletions; }

namespace {
// Indexing creates a default record on first use, and its empty name shows that level and name
// still have to be filled in. Level "A" with spot "B" is stored under "A/B".
EconomyLedger::Spot& SpotRecord(EconomyLedger::Spots& spots, const std::string& level, const std::string& spot) {
  EconomyLedger::Spot& record = spots[level + "/" + spot];
  if (record.name.empty()) {
    record.level = level;
    record.name = spot;
  }
  return record;
}
}  // namespace

void EconomyLedger::Spent(const std::string& level, const std::string& spot, std::int64_t amount) {
  // Checked before SpotRecord(), which would otherwise leave a new, empty record behind for a
  // refused amount.
  RequireNotNegative(amount, "money spent");
  Ledger& ledger = State();
  // The spot and the total rise by the same amount, so the total stays the sum over the spots: 40
  // at one and 60 at another make 100.
  SpotRecord(ledger.spots, level, spot).spent += amount;
  ledger.counters.spent += amount;
}

void EconomyLedger::SpotOpened(const std::string& level, const std::string& spot) {
  Spot& record = SpotRecord(State().spots, level, spot);
  // The initial -1 marks an unopened spot, so a repeated call keeps the time of the first opening.
  if (record.openedAt < 0) record.openedAt = engine::Time::UnscaledTime();
}

// A live reference whose values move with later records; copy it to keep one moment, as
// EconomySnapshot::Take() does.
const EconomyLedger::Counters& EconomyLedger::Totals() { return State().counters; }
double EconomyLedger::LongestVisit() { return State().longestVisit; }
const EconomyLedger::Spots& EconomyLedger::SpotRecords() { return State().spots; }

}  // namespace Game::Scripts::Runtime
