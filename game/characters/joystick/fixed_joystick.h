// A stick whose base stays where it was authored.
#pragma once

#include "game/characters/joystick/joystick.h"

namespace Game::Scripts::Runtime::Characters {

class FixedJoystick : public Joystick {};

}  // namespace Game::Scripts::Runtime::Characters
