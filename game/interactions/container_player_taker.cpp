/*
 * Takes the container's last item, of whatever type, and hands it to the player's inventory;
 * IsCanInteract decides beforehand whether there is an item and a place for it.
 */
#include "game/interactions/container_player_taker.h"

#include "game/characters/inventory/inventory_module.h"
#include "engine/fields_json.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::Interactions {

const std::vector<engine::FieldInfo>& ContainerPlayerTaker::Fields() const { return engine::FieldTraits<ContainerPlayerTaker>::Infos(); }

bool ContainerPlayerTaker::IsCanInteract(Character* character) {
  if (!ContainerPlayerInteract::IsCanInteract(character)) return false;
  InventorySystem::Stockpile* container = stockpile.Get();
  Characters::InventoryModule* inventory = PlayerInventory(character);
  // A pickup skips the stack test entirely: with a full stack, an ordinary item gives false and a
  // pickup gives true. Interact does not repeat this test.
  return container && container->HasItems() && inventory && (isPickup || (inventory->Stockpile() && !inventory->IsFull()));
}

void ContainerPlayerTaker::Interact(Character* character, ItemsContainer*) {
  InventorySystem::Stockpile* container = stockpile.Get();
  Characters::InventoryModule* inventory = PlayerInventory(character);
  if (!container || !inventory) return;
  InventorySystem::WorldItem* item = nullptr;
  if (container->ExtractItem(item, nullptr) && item) inventory->Add(item);
}

}  // namespace Game::Scripts::Runtime::Interactions
