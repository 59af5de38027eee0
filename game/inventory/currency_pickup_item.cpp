/*
 * Moves the carried amount into the currency's balance and reports it to the ledger. Both amount
 * setters raise _isChangedAmount, which tells Awake that a value is already in place.
 */
#include "game/inventory/currency_pickup_item.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "game/common/economy_ledger.h"

namespace Game::Scripts::Runtime::InventorySystem {

ENGINE_REGISTER_TYPE(CurrencyPickupItem, "CurrencyPickupItem");

void CurrencyPickupItem::TakeReward() {
  CurrencyContainer* container = _currencyContainer.Get();
  // Thrown before the balance or the ledger is touched.
  if (!container)
    throw engine::NullReferenceException("The currency pickup item " + GetGameObject()->Name() + " names no currency container.");
  container->currency.SetValue(container->currency.Value() + _itemAmountValue);
  EconomyLedger::CashCollected(_itemAmountValue);
}

void CurrencyPickupItem::SetAmountValue(std::int32_t amount) {
  _itemAmountValue = amount;
  _isChangedAmount = true;
}

void CurrencyPickupItem::ResetDefaultAmountValue() {
  _itemAmountValue = _defaultAmount;
  _isChangedAmount = true;
}

void CurrencyPickupItem::Awake() {
  // With a default of 1, an amount of 5 set before Awake survives it.
  if (!_isChangedAmount) ResetDefaultAmountValue();
}

}  // namespace Game::Scripts::Runtime::InventorySystem
