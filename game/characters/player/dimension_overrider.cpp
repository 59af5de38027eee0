/*
 * Maps trigger contacts to dimension changes on the character behind the collider. PlayerOf
 * filters both callbacks alike, so a character without the Player module is ignored on entry and
 * on exit.
 */
#include "game/characters/player/dimension_overrider.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/type_registration.h"
#include "game/characters/player/player.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(DimensionOverrider, "DimensionOverrider");

namespace {
Character* PlayerOf(engine::Collider* other) {
  if (engine::IsMissing(other)) return nullptr;
  auto* character = other->GetGameObject()->GetComponent<Character>();
  return character && character->HasModule<Player>() ? character : nullptr;
}
}  // namespace

void DimensionOverrider::OnTriggerEnter(engine::Collider* other) {
  // _overridePlayer starts false, so a zone has no effect until it is set by its field or Setup.
  if (!_overridePlayer) return;
  if (Character* player = PlayerOf(other)) player->SetDimension(_overrideDimension);
}

void DimensionOverrider::OnTriggerExit(engine::Collider* other) {
  if (!_overridePlayer) return;
  if (Character* player = PlayerOf(other)) player->ResetDimension();
}

}  // namespace Game::Scripts::Runtime::Characters
