// A banknote: a pickup item beside its WorldItem that carries an amount and adds it to its
// currency's balance when taken. A fresh item is worth _defaultAmount unless an amount was given
// before its first activation; disabling (returning to the pool) resets it to the default.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/fields.h"
#include "game/inventory/currency_container.h"
#include "game/inventory/pickable_item.h"

namespace Game::Scripts::Runtime::InventorySystem {

class CurrencyPickupItem : public engine::Component, public IPickableItem, public IAmountItem {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_currencyContainer", &CurrencyPickupItem::_currencyContainer).Add("_defaultAmount", &CurrencyPickupItem::_defaultAmount);
  }

  // Adds the amount to the container's balance.
  void TakeReward() override;
  std::int32_t ItemAmountValue() const override { return _itemAmountValue; }
  void SetAmountValue(std::int32_t amount) override;
  void ResetDefaultAmountValue() override;

  CurrencyContainer* Container() const { return _currencyContainer.Get(); }

 protected:
  void Awake() override;
  void OnDisable() override { ResetDefaultAmountValue(); }

 private:
  engine::Ref<CurrencyContainer> _currencyContainer;
  std::int32_t _defaultAmount = 1;
  bool _isChangedAmount = false;
  std::int32_t _itemAmountValue = 0;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
