// A cash desk's money pile: a stockpile of banknotes that also remembers the cash not yet
// handed out (_cashedValue). A sale adds its price to the cash and one banknote (created from
// _createItem; none when the pile is full). When a banknote leaves the pile it is given its
// share of the cash: cash / (c + 1) with c banknotes left, the whole rest for the last one
// (at least 1). So a pile pays out exactly what was sold, however many banknotes it shows,
// except that a last banknote taken at zero cash is worth 1 (counted in MintedAtZeroCash).
// The player takes the banknotes through the container interaction on the same object.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "game/common/savable_object.h"

namespace Game::Scripts::Runtime::InventorySystem {
class Stockpile;
class WorldItem;
class WorldItemTypeProperty;
}  // namespace Game::Scripts::Runtime::InventorySystem

namespace Game::Scripts::Runtime::Customers {

class CashedAmountContainer : public engine::Component, public Saving::ISavableObject {
 public:
  static constexpr float GROW_SECONDS = 0.3f;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_createItem", &CashedAmountContainer::_createItem)
        .Add("_stockpile", &CashedAmountContainer::_stockpile)
        .Add("_tweenFrom", &CashedAmountContainer::_tweenFrom);
  }

  // cash += value, then SpawnItem().
  void SpawnItemAndCashIfOutRange(std::int32_t value);
  // One more banknote: null when the pile is full. It jumps in from _tweenFrom when enabled,
  // else it is placed at once and grows to the pile's item size (0.3 s, back-out).
  InventorySystem::WorldItem* SpawnItem();
  // The amount a banknote taken now is worth, with remaining banknotes left after it.
  [[nodiscard]] static std::int32_t AmountForTaken(std::int32_t cashedValue, std::int32_t remaining);

  std::int32_t CashedValue() const { return _cashedValue; }
  InventorySystem::Stockpile* Stockpile() const { return _stockpile.Get(); }
  // Banknotes taken at zero cash (each worth 1 that no sale paid for).
  std::int64_t MintedAtZeroCash() const { return _mintedAtZeroCash; }

  // ISavableObject: the cash, under "cashed_value_" + the stockpile's GUID.
  corvane::Saving::Runtime::Value ExtractSave() override;
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override { _cashedValue = 0; }
  std::string GetGUID() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item);

  engine::Ref<InventorySystem::WorldItemTypeProperty> _createItem;
  engine::Ref<InventorySystem::Stockpile> _stockpile;
  corvane::Common::Runtime::Optional<engine::Ref<engine::GameObject>> _tweenFrom;
  engine::Ref<InventorySystem::Stockpile> _watched;
  std::int32_t _cashedValue = 0;
  std::int64_t _mintedAtZeroCash = 0;
};

}  // namespace Game::Scripts::Runtime::Customers
