/*
 * Registers the currency asset type by name; its data is declared in the header.
 */
#include "game/inventory/currency_container.h"

#include "engine/type_registration.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::InventorySystem {

ENGINE_REGISTER_TYPE(CurrencyContainer, "CurrencyContainer");

}  // namespace Game::Scripts::Runtime::InventorySystem
