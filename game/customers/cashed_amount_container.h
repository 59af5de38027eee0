// A cash desk's money pile: a creatable container of banknotes that also remembers the cash
// not yet handed out (_cashedValue). A sale adds its price to the cash and one banknote (none
// when the pile is full). When a banknote leaves the pile it is given its
// share of the cash: cash / (c + 1) with c banknotes left, the whole rest for the last one
// (at least 1). So a pile pays out exactly what was sold, however many banknotes it shows,
// except that a last banknote taken at zero cash is worth 1 (counted in MintedAtZeroCash).
// The player takes the banknotes through the container's taker action.
#pragma once

#include <cstdint>
#include <string>

#include "game/common/economy_holdings.h"
#include "game/common/savable_object.h"
#include "game/interactions/creatable_items_container.h"

namespace Game::Scripts::Runtime::Customers {

class CashedAmountContainer : public Interactions::CreatableItemsContainer,
                              public Saving::ISavableObject,
                              public IEconomyCashPile {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    CreatableItemsContainer::DeclareFields(f);
  }

  std::string_view TypeName() const override { return "CashedAmountContainer"; }

  // cash += value, then SpawnItem().
  void SpawnItemAndCashIfOutRange(std::int32_t value);
  // The amount a banknote taken now is worth, with remaining banknotes left after it.
  [[nodiscard]] static std::int32_t AmountForTaken(std::int32_t cashedValue, std::int32_t remaining);

  std::int32_t CashedValue() const { return _cashedValue; }
  // Banknotes taken at zero cash (each worth 1 that no sale paid for).
  std::int64_t MintedAtZeroCash() const { return _mintedAtZeroCash; }
  std::int64_t CashLeft() const override { return _cashedValue; }

  // ISavableObject: the cash, under "cashed_value_" + the stockpile's GUID.
  corvane::Saving::Runtime::Value ExtractSave() override;
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override { _cashedValue = 0; }
  std::string GetGUID() const override;

 protected:
  void OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item) override;
  // A pile that goes with its level leaves its cash in the level's save, out of the run's reach.
  void OnDestroy() override;

 private:
  std::int32_t _cashedValue = 0;
  std::int64_t _mintedAtZeroCash = 0;
};

}  // namespace Game::Scripts::Runtime::Customers
