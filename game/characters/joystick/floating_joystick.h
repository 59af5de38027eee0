// A stick whose base appears at the touch and hides when the touch ends.
#pragma once

#include "game/characters/joystick/joystick.h"

namespace Game::Scripts::Runtime::Characters {

class FloatingJoystick : public Joystick {
 protected:
  void Init() override;
  void OnManualPointerDown(engine::ui::PointerEventData* eventData) override;
  void OnManualPointerUp(engine::ui::PointerEventData* eventData) override;
};

}  // namespace Game::Scripts::Runtime::Characters
