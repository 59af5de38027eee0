/*
 * Moves one item per Interact call from the player's stack to the container. IsCanInteract and
 * Interact look up the container and inventory afresh, and both turn to FilterType(), whose null
 * result means either no filter or a filter without a usable type.
 */
#include "game/interactions/container_player_putter.h"

#include "game/characters/inventory/inventory_module.h"
#include "engine/fields_json.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::Interactions {

const std::vector<engine::FieldInfo>& ContainerPlayerPutter::Fields() const { return engine::FieldTraits<ContainerPlayerPutter>::Infos(); }

const InventorySystem::WorldItemType* ContainerPlayerPutter::FilterType() const {
  if (!itemFilter.enabled) return nullptr;
  InventorySystem::WorldItemTypeProperty* member = itemFilter.value.GetMember();
  return member ? member->Value().Get() : nullptr;
}

bool ContainerPlayerPutter::IsCanInteract(Character* character) {
  if (!ContainerPlayerInteract::IsCanInteract(character)) return false;
  InventorySystem::Stockpile* container = stockpile.Get();
  Characters::InventoryModule* inventory = PlayerInventory(character);
  if (!container || container->IsFull() || !inventory || !inventory->HasItem()) return false;
  // A filter whose member is missing matches nothing.
  return !itemFilter.enabled || inventory->Stockpile()->ExistItemType(FilterType());
}

// Room is not tested here, so IsCanInteract must have been true just before, as
// ItemsContainer::Transfer ensures.
void ContainerPlayerPutter::Interact(Character* character, ItemsContainer*) {
  InventorySystem::Stockpile* container = stockpile.Get();
  Characters::InventoryModule* inventory = PlayerInventory(character);
  if (!container || !inventory || !inventory->Stockpile()) return;
  InventorySystem::WorldItem* item = nullptr;
  // A null type would let ExtractItem take any item, so a filter without a type must stop here.
  if (itemFilter.enabled && !FilterType()) return;
  if (inventory->Stockpile()->ExtractItem(item, FilterType()) && item) container->AddItem(item, false);
}

}  // namespace Game::Scripts::Runtime::Interactions
