// Stockpiles hold world items in a fixed number of slots and show them neatly arranged: the
// player's carried stack, a shelf's goods, a producer's trays, a customer's cart and a desk's
// cash pile. Two layouts derive from Stockpile: GridStockpile (a compacted 3D grid) and
// PointedStockpiles (authored points). Both raise onChangedItems after every addition and
// removal, save their contents as the item type GUIDs in slot order, and move items in and out
// with the flights of WorldItem.
//
// Decisions:
// - Slots hold their items through weak references, so an item destroyed elsewhere reads as an
//   empty slot instead of a dangling one.
// - An item placed at once (isInstantSet) stops any flight it was on; an extracted item stops
//   its flight where it is (it keeps its world pose and parent until the caller flies it
//   elsewhere); a stockpile that is destroyed stops the flights of the items it holds. So no
//   flight is ever left aiming at a stockpile that is gone or that no longer holds the item.
#pragma once

#include <string>
#include <vector>

#include "core/common/guid_field.h"
#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/math.h"
#include "game/common/savable_object.h"

namespace Game::Scripts::Runtime::InventorySystem {

class WorldItem;
class WorldItemType;
class WorldItemTypeProperty;

class Stockpile : public engine::Component, public Saving::ISavableObject, public Saving::IGuidValidator {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_guidField", &Stockpile::_guidField)
        .Add("_changeItemsSize", &Stockpile::_changeItemsSize)
        .Add("_overrideCapacity", &Stockpile::_overrideCapacity);
  }

  // True when ContainsCount reaches the override capacity (when enabled and lower) or Capacity.
  [[nodiscard]] virtual bool IsFull() const;
  [[nodiscard]] virtual bool HasItems() const { return ContainsCount() > 0; }
  virtual int Capacity() const = 0;
  virtual int ContainsCount() const = 0;
  // Fills a free slot (the override is not consulted: callers test IsFull first). isInstantSet
  // places the item at once; otherwise it jumps there and is parented on arrival.
  virtual void AddItem(WorldItem* item, bool isInstantSet) = 0;
  // Takes the last item of the given type (null: any type).
  [[nodiscard]] virtual bool ExtractItem(WorldItem*& worldItem, const WorldItemType* itemTypeFilter) = 0;
  // Whether an item of the type is held (a null type matches nothing).
  [[nodiscard]] virtual bool ExistItemType(const WorldItemType* itemTypeFilter) const = 0;
  // Appends the item type member GUID of every held item, in slot order.
  virtual void ExtractItemsIds(std::vector<std::string>& ids) const = 0;
  // A world point above the middle of the pile at the height of its top layer.
  virtual engine::Vector3 GetUpperPoint() const = 0;

  // Only when the override is enabled: sets it and raises onChangedCapacity.
  void TrySetOverrideCapacity(int capacity);
  const corvane::Common::Runtime::Optional<int>& OverrideCapacity() const { return _overrideCapacity; }
  float ItemSize() const { return _changeItemsSize; }

  // ISavableObject: a StockpileSave of the held item types; restoring adds items of the level's
  // item types at once until full, skipping GUIDs that name no item type.
  corvane::Saving::Runtime::Value ExtractSave() override;
  [[nodiscard]] bool TryLoad(const corvane::Saving::Runtime::Value& saveData) override;
  void LoadDefault() override {}
  std::string GetGUID() const override { return _guidField.Value(); }

  // IGuidValidator.
  engine::Object* ReferenceGuidValidation() override { return this; }
  void FixGuid() override;
  const corvane::Common::Runtime::GUIDField& GuidField() const { return _guidField; }

  // (isAdded, item), after every addition and removal.
  engine::Event<bool, WorldItem*> onChangedItems;
  engine::Event<> onChangedCapacity;

 protected:
  // A null filter matches every item.
  static bool MatchesFilter(const WorldItem& item, const WorldItemType* itemTypeFilter);
  // The type asset of an item, or null.
  static const WorldItemType* TypeOf(const WorldItem& item);
  // The GUID of the item's type member, or null when it has none.
  static const std::string* TypeGuidOf(const WorldItem& item);

  corvane::Common::Runtime::GUIDField _guidField;
  float _changeItemsSize = 1.0f;
  corvane::Common::Runtime::Optional<int> _overrideCapacity;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
