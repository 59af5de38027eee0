/*
 * Gathers the economy's figures into one JSON object and writes it to a file. The constructor
 * stores the opening balance from a snapshot taken at that moment; Summary takes another for the
 * closing state and adds the ledger's spots and the timeline's rows. Lines on broken invariants
 * appear only if they were set before Summary or Write is called.
 */
#include "app/shopfloor/economy_report.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/common/economy_invariants.h"
#include "game/common/economy_ledger.h"
#include "game/common/economy_snapshot.h"

namespace shopfloor {
namespace rt = Game::Scripts::Runtime;
using Json = nlohmann::ordered_json;

namespace {

// Rounds to whole milliseconds but stays in seconds: 12.34567 becomes 12.346.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

EconomyReport::EconomyReport(std::optional<std::uint32_t> seed, const EconomyTimeline& timeline)
    : _seed(seed), _timeline(timeline) {
  _openingBalance = rt::EconomyInvariants(rt::EconomySnapshot::Take()).OpeningBalance();
}

Json EconomyReport::Summary(double seconds, int frames) const {
  rt::EconomySnapshot end = rt::EconomySnapshot::Take();
  const rt::EconomyLedger::Counters& t = end.totals;
  // Made an array explicitly, since a default Json would be written as null rather than [] when
  // there are no spots.
  Json spots = Json::array();
  // A negative openedAt means the spot has not been opened and is written as null.
  for (auto [key, spot] : rt::EconomyLedger::SpotRecords())
    spots.push_back({{"level", spot.level},
                     {"spot", spot.name},
                     {"spent", spot.spent},
                     {"openedAtSecond", spot.openedAt < 0 ? Json(nullptr) : Json(Milliseconds(spot.openedAt))}});
  Json timeline = Json::array();
  // A row's second is the time it was due (0, 10, 20 and so on), so it is not rounded as the
  // oldest visit is.
  for (const EconomyTimeline::Row& row : _timeline.Rows())
    timeline.push_back({{"second", row.second},
                        {"balance", row.balance},
                        {"customersInside", row.customersInside},
                        {"oldestInsideSeconds", Milliseconds(row.oldestInside)},
                        {"goodsOnShelves", row.goodsOnShelves}});
  // The ordered JSON type keeps keys in the order given here, so moving an entry changes the
  // written file.
  return Json{
      {"seed", _seed ? Json(*_seed) : Json(nullptr)},
      {"gameSeconds", Milliseconds(seconds)},
      {"frames", frames},
      {"customers",
       {{"spawned", t.customersSpawned},
        {"served", t.customersServed},
        {"left", t.customersLeft},
        {"sentHome", t.customersSentHome},
        {"inside", end.customersInside},
        {"longestVisitSeconds", Milliseconds(rt::EconomyLedger::LongestVisit())},
        {"oldestInsideSeconds", Milliseconds(end.oldestInside)}}},
      {"goods",
       {{"produced", t.goodsProduced},
        {"sold", t.goodsSold},
        {"thrownAway", t.goodsThrownAway},
        {"onShelves", end.goodsOnShelves}}},
      {"cash",
       {{"paidByCustomers", t.cashPaid},
        {"collected", t.cashCollected},
        {"leftOnPiles", end.cashOnPiles},
        {"leftInClosedLevels", t.cashLeftInClosedLevels},
        {"banknotesMintedAtZeroCash", t.banknotesMintedAtZeroCash}}},
      {"spots", spots},
      {"spent", t.spent},
      {"balance", {{"opening", _openingBalance}, {"end", end.balance}}},
      {"levelCompletions", t.levelCompletions},
      {"invariantsBroken", _invariantsBroken},
      {"timeline", timeline},
  };
}

std::string EconomyReport::Write(const std::filesystem::path& file, double seconds, int frames) const {
  // The text is built before the file is opened: dump throws on strings that are not valid UTF-8,
  // and an earlier report is then left as it was.
  std::string text = Summary(seconds, frames).dump(1) + "\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the check below also sees a write that fails late, as on a full
  // disk, besides a failed open.
  out.close();
  if (!out) return "could not write the report to " + file.string();
  return {};
}

}  // namespace shopfloor
