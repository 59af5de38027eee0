/*
 * Implements what the layouts share: the fullness test, saving and the type lookup on items. A
 * save is the list of type GUIDs that ExtractItemsIds collects; TryLoad looks them up among the
 * level's item types and passes the items it gets to AddItem, so the layout chooses the slot.
 */
#include "game/inventory/stockpile.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "game/saving/stockpile_save.h"
#include "saving/binder/codec.h"

namespace Game::Scripts::Runtime::InventorySystem {

using corvane::Saving::Runtime::Value;

bool Stockpile::IsFull() const {
  int cap = Capacity();
  // The override can lower the limit but not raise it: with 16 slots an override of 10 is full at
  // 10, one of 20 still at 16.
  if (_overrideCapacity.enabled && _overrideCapacity.value < cap) cap = _overrideCapacity.value;
  return ContainsCount() >= cap;
}

void Stockpile::TrySetOverrideCapacity(int capacity) {
  if (!_overrideCapacity.enabled) return;
  _overrideCapacity.value = capacity;
  onChangedCapacity.Invoke();
}

Value Stockpile::ExtractSave() {
  StockpileSave save;
  ExtractItemsIds(save.itemsGuids);
  return Value::Of(std::move(save));
}

bool Stockpile::TryLoad(const Value& saveData) {
  const auto* save = saveData.TryGet<StockpileSave>();
  // False means the data is not a stockpile save; a missing item type model is logged and still
  // returns true.
  if (!save) return false;
  Saving::LevelSaveController* controller = Saving::LevelSaveController::Instance();
  corvane::MVVM::Runtime::DataModel* items = controller ? controller->WorldWorldItems() : nullptr;
  if (!items) {
    engine::Log::Error(fmt::format("Stockpile {0}: no item type model of the level to resolve its saved items.",
                                   GetGameObject()->Name()),
                       GetGameObject());
    return true;
  }
  for (const std::string& guid : save->itemsGuids) {
    // AddItem ignores the override capacity, so the limit is tested before each addition; GUIDs
    // left over are dropped.
    if (IsFull()) break;
    for (const auto& member : items->Members()) {
      auto* type = dynamic_cast<WorldItemTypeProperty*>(member.Get());
      if (type && type->GUID() == guid) {
        AddItem(type->GetItem(), true);
        break;
      }
    }
  }
  return true;
}

void Stockpile::FixGuid() { Saving::GuidFixHelper::FixGuid(this, _guidField); }

bool Stockpile::MatchesFilter(const WorldItem& item, const WorldItemType* itemTypeFilter) {
  return !itemTypeFilter || TypeOf(item) == itemTypeFilter;
}

const WorldItemType* Stockpile::TypeOf(const WorldItem& item) {
  WorldItemTypeProperty* property = item.ItemType();
  return property ? property->Value().Get() : nullptr;
}

const std::string* Stockpile::TypeGuidOf(const WorldItem& item) {
  WorldItemTypeProperty* property = item.ItemType();
  return property ? &property->GUID() : nullptr;
}

}  // namespace Game::Scripts::Runtime::InventorySystem
