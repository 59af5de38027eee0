/*
 * Fills the container through GetPack on a default load, or when the loaded save does not say the
 * pack was received. Saving records it as received whatever is left inside, so an emptied pack
 * stays empty.
 */
#include "game/interactions/start_items_pack.h"

#include "engine/type_registration.h"
#include "game/saving/start_items_pack_save.h"
#include "saving/binder/codec.h"

namespace Game::Scripts::Runtime::Interactions {

using corvane::Saving::Runtime::Value;

ENGINE_REGISTER_TYPE(StartItemsPack, "StartItemsPack");

void StartItemsPack::GetPack() {
  // The first failed spawn ends the loop; a count of zero or less spawns nothing.
  for (std::int32_t i = 0; i < count; ++i)
    if (!SpawnItem()) return;
}

Value StartItemsPack::ExtractSave() {
  StartItemsPackSave save;
  save.isReceived = true;
  return Value::Of(std::move(save));
}

bool StartItemsPack::TryLoad(const Value& saveData) {
  const auto* save = saveData.TryGet<StartItemsPackSave>();
  if (!save || !save->isReceived) GetPack();
  return true;
}

}  // namespace Game::Scripts::Runtime::Interactions
