/*
 * Starts a character's modules once and passes trigger contacts on to the zone's
 * ICharacterFeedback, with ZoneObject deciding which object is asked for it.
 */
#include "game/common/character.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/type_registration.h"
#include "game/common/character_feedback.h"

namespace Game::Scripts::Runtime {

void Character::Init(Character* parent) {
  // Awake after ForceInit stops here, so a dimension set in between is not reset to the default.
  if (IsInited()) return;
  _dimension = _defaultDimension;
  ModulesInitializer<Character>::Init(parent);
}

void Character::Awake() { Init(this); }

engine::GameObject* Character::ZoneObject(engine::Collider* zone) {
  if (engine::IsMissing(zone)) return nullptr;
  engine::PhysicsBody* body = zone->AttachedBody();
  // Several colliders on one body lead to the same object and so to the same feedback component.
  return body ? body->GetGameObject() : zone->GetGameObject();
}

void Character::OnTriggerEnter(engine::Collider* other) {
  if (engine::GameObject* zone = ZoneObject(other))
    if (auto* feedback = zone->GetComponent<ICharacterFeedback>()) feedback->OnCharacterEnter(this);
}

void Character::OnTriggerExit(engine::Collider* other) {
  if (engine::GameObject* zone = ZoneObject(other))
    if (auto* feedback = zone->GetComponent<ICharacterFeedback>()) feedback->OnCharacterExit(this);
}

ENGINE_REGISTER_TYPE(Character, "Character");

}  // namespace Game::Scripts::Runtime
