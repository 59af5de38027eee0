/*
 * Registers the item type classes and hands out pooled items stamped with the property they were
 * requested through; a missing type or an empty-handed pool throws.
 */
#include "game/inventory/world_item_type.h"

#include "engine/type_registration.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::InventorySystem {

ENGINE_REGISTER_TYPE(WorldItemType, "WorldItemType");
ENGINE_REGISTER_TYPE(WorldItemTypeProperty, "WorldItemTypeProperty");

WorldItem* WorldItemTypeProperty::GetItem() {
  WorldItemType* type = Value().Get();
  if (!type) throw engine::NullReferenceException("The item type property " + Name() + " holds no item type.");
  WorldItem* item = type->pool.Get();
  if (!item) throw engine::InvalidOperationException("The pool of item type " + type->Id() + " gave no world item.");
  // Set on every request, since a reused instance may still carry an earlier type.
  item->SetItemType(this);
  return item;
}

}  // namespace Game::Scripts::Runtime::InventorySystem
