/*
 * Builds a snapshot by copying the ledger's counters, reading the wallet balance and scanning the
 * world for cash piles, customers and shelves. The three scans share one helper that walks the
 * root objects of the loaded scenes and the persistent scene, and sums are built up in the
 * callbacks.
 */
#include "game/common/economy_snapshot.h"

#include <algorithm>
#include <vector>

#include "engine/asset_store.h"
#include "engine/exceptions.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/common/economy_holdings.h"
#include "mvvm/data_model_property.h"

namespace Game::Scripts::Runtime {
namespace {

std::int64_t Balance() {
  auto* money =
      engine::AssetStore::Get<corvane::MVVM::Runtime::DataModelProperty<std::int32_t>>(EconomySnapshot::WALLET_BALANCE);
  // Throwing keeps a missing asset from passing as a balance of 0, which the invariant check could
  // report as a mismatch.
  if (!money)
    throw engine::InvalidOperationException(std::string("EconomySnapshot: the balance '") +
                                            EconomySnapshot::WALLET_BALANCE +
                                            "' (a whole-number property of the wallet model) is not in the content");
  return money->Value();
}

// The found buffer is reused for each root, so the loop relies on GetComponentsInChildren()
// replacing its content; leftovers would be counted again.
template <class T, class F>
void ForEachActive(engine::World& world, std::vector<T*>& found, F&& visit) {
  std::vector<engine::Scene> scenes = world.LoadedScenes();
  scenes.push_back(world.PersistentScene());
  for (const engine::Scene& scene : scenes) {
    for (engine::GameObject* root : scene.RootObjects()) {
      root->GetComponentsInChildren<T>(found);
      for (T* t : found) visit(*t);
    }
  }
}

}  // namespace

EconomySnapshot EconomySnapshot::Take() {
  EconomySnapshot s;
  s.second = engine::Time::UnscaledTime();
  s.totals = EconomyLedger::Totals();
  s.balance = Balance();
  engine::World& world = engine::World::Current();
  std::vector<IEconomyCashPile*> piles;
  ForEachActive(world, piles, [&](const IEconomyCashPile& pile) { s.cashOnPiles += pile.CashLeft(); });
  std::vector<IEconomyCustomer*> customers;
  ForEachActive(world, customers, [&](const IEconomyCustomer& customer) {
    ++s.customersInside;
    // Ages are measured from the snapshot's own second: at 100, customers who entered at 40 and 75
    // give 60.
    s.oldestInside = std::max(s.oldestInside, s.second - customer.EnteredAt());
  });
  std::vector<IEconomyShelf*> shelves;
  ForEachActive(world, shelves, [&](const IEconomyShelf& shelf) { s.goodsOnShelves += shelf.GoodsOnShelf(); });
  return s;
}

}  // namespace Game::Scripts::Runtime
