#include "app/shopfloor/economy_timeline.h"

#include <cstdint>

#include "engine/asset_store.h"
#include "game/common/economy_snapshot.h"
#include "mvvm/data_model_property.h"

namespace shopfloor {

EconomyTimeline::EconomyTimeline() { AddRow(0.0); }

bool EconomyTimeline::ContentHasBalance() {
  using Balance = corvane::MVVM::Runtime::DataModelProperty<std::int32_t>;
  return engine::AssetStore::Get<Balance>(Game::Scripts::Runtime::EconomySnapshot::WALLET_BALANCE) != nullptr;
}

void EconomyTimeline::AddRow(double second) {
  Game::Scripts::Runtime::EconomySnapshot s = Game::Scripts::Runtime::EconomySnapshot::Take();
  _rows.push_back({second, s.balance, s.customersInside, s.goodsOnShelves, s.oldestInside});
}

void EconomyTimeline::AfterFrame(double seconds) {
  // Float frame deltas add up a hair below a multiple now and then; the row is still that one.
  while (seconds >= _nextRow - 1e-6) {
    AddRow(_nextRow);
    _nextRow += SECONDS;
  }
}

}  // namespace shopfloor
