#include "game/common/character.h"

#include "engine/type_registry.h"

namespace Game::Scripts::Runtime {

void Character::Init(Character* parent) {
  if (IsInited()) return;
  _dimension = _defaultDimension;
  ModulesInitializer<Character>::Init(parent);
}

void Character::Awake() { Init(this); }

ENGINE_REGISTER_TYPE(Character, "Character");

}  // namespace Game::Scripts::Runtime
