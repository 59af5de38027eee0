// The player's marker module: a character is the player exactly when it has this module.
#pragma once

#include "game/common/character.h"

namespace Game::Scripts::Runtime::Characters {

class Player : public CharacterModule {
 public:

 protected:
  void Init() override {}
};

}  // namespace Game::Scripts::Runtime::Characters
