/*
 * Keeps the cash total apart from the banknotes that show it. Sales raise the total and ask the
 * base container for a banknote, while removals reported by the stockpile turn a share of the
 * total into that banknote's amount. Only the total is saved here, under a key derived from the
 * stockpile's.
 */
#include "game/customers/cashed_amount_container.h"

#include <algorithm>

#include "engine/type_registration.h"
#include "game/common/economy_ledger.h"
#include "game/inventory/pickable_item.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/cashed_amount_container_save.h"
#include "saving/binder/value.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CashedAmountContainer, "CashedAmountContainer");

using corvane::Saving::Runtime::Value;

// Integer division rounds down and the last banknote takes what is left: cash 10 on three
// banknotes pays 3, 3 and 4. With less cash than banknotes the early ones can be worth 0.
std::int32_t CashedAmountContainer::AmountForTaken(std::int32_t cashedValue, std::int32_t remaining) {
  return remaining > 0 ? cashedValue / (remaining + 1) : std::max(cashedValue, 1);
}

void CashedAmountContainer::SpawnItemAndCashIfOutRange(std::int32_t value) {
  _cashedValue += value;
  EconomyLedger::CashPaid(value);
  SpawnItem();
}

void CashedAmountContainer::OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item) {
  CreatableItemsContainer::OnChangedStockpile(isAdded, item);
  if (isAdded || !item) return;
  // An item that carries no amount leaves the cash untouched.
  auto* amountItem = item->GetGameObject()->GetComponent<InventorySystem::IAmountItem>();
  if (!amountItem) return;
  const std::int32_t remaining = Stockpile() ? Stockpile()->ContainsCount() : 0;
  const std::int32_t amount = AmountForTaken(_cashedValue, remaining);
  // Matches the case where AmountForTaken lifts an empty total to 1; that unit comes from no sale,
  // so it is counted apart.
  if (remaining == 0 && _cashedValue <= 0) {
    ++_mintedAtZeroCash;
    EconomyLedger::BanknoteMintedAtZeroCash();
  }
  // The floor matters for that same case, where 0 - 1 would leave a debt for the next sale to
  // fill.
  _cashedValue = std::max(0, _cashedValue - amount);
  amountItem->SetAmountValue(amount);
}

Value CashedAmountContainer::ExtractSave() {
  Interactions::CashedAmountContainerSave save;
  save._cashedValue = _cashedValue;
  return Value::Of(std::move(save));
}

bool CashedAmountContainer::TryLoad(const Value& saveData) {
  const auto* save = saveData.TryGet<Interactions::CashedAmountContainerSave>();
  if (!save) return false;
  _cashedValue = save->_cashedValue;
  return true;
}

std::string CashedAmountContainer::GetGUID() const {
  InventorySystem::Stockpile* stockpile = Stockpile();
  return "cashed_value_" + (stockpile ? stockpile->GetGUID() : std::string());
}

void CashedAmountContainer::OnDestroy() {
  if (_cashedValue > 0) EconomyLedger::CashLeftInClosedLevel(_cashedValue);
  CreatableItemsContainer::OnDestroy();
}

}  // namespace Game::Scripts::Runtime::Customers
