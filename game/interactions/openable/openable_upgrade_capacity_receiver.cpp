/*
 * Finds the upgrade module on the referenced character and asks it for one capacity upgrade. The
 * lookup runs at the moment of opening, and a missing link ends in a logged error with no upgrade
 * requested.
 */
#include "game/interactions/openable/openable_upgrade_capacity_receiver.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registration.h"
#include "game/characters/inventory/upgrade_module.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

ENGINE_REGISTER_TYPE(OpenableUpgradeCapacityReceiver, "OpenableUpgradeCapacityReceiver");

void OpenableUpgradeCapacityReceiver::OnContentOpened() {
  // The reference yields a plain component, so a component of another type ends up like a null
  // one: no character.
  auto* character = dynamic_cast<Character*>(_character.Reference());
  auto* upgrades = character ? character->GetComponent<Characters::UpgradeModule>() : nullptr;
  if (!upgrades) {
    engine::Log::Error(fmt::format("OpenableUpgradeCapacityReceiver on {0}: {1}; no capacity was added.",
                                   GetGameObject()->Name(),
                                   character ? "the character has no UpgradeModule" : "_character names no character"),
                       GetGameObject());
    return;
  }
  upgrades->UpgradeInventoryCapacity();
}

}  // namespace Game::Scripts::Runtime::Interactions::Openable
