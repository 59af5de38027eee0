// Running suspends interactions: while the stick is pushed beyond _speedLock the player's
// interaction detector is locked with the key "player_joystick". Locking is immediate;
// unlocking waits until the stick has stayed at or below _speedLock for _unlockDelay seconds
// of frames.
#pragma once

#include "engine/fields.h"
#include "game/characters/joystick/joystick.h"
#include "game/common/character.h"
#include "mvvm/component_reference.h"

namespace Game::Scripts::Runtime::Characters {

class PlayerInteractionLocker : public CharacterModule {
 public:
  static constexpr const char* JOYSTICK_LOCK_STATE = "player_joystick";

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_speedLock", &PlayerInteractionLocker::_speedLock)
        .Add("_joystick", &PlayerInteractionLocker::_joystick)
        .Add("_unlockDelay", &PlayerInteractionLocker::_unlockDelay);
  }

  void Setup(Joystick* joystick, float speedLock, float unlockDelay = 0.1f) {
    _joystick.SetDirectReference(joystick);
    _speedLock = speedLock;
    _unlockDelay = unlockDelay;
  }
  bool IsLockedByJoystick() const { return _isLockedByJoystick; }

 protected:
  void Init() override {}
  void Update() override;

 private:
  void Apply(bool lock);

  float _speedLock = 0.3f;
  corvane::MVVM::Runtime::ComponentReference<Joystick> _joystick;
  float _unlockDelay = 0.1f;
  bool _isLockedByJoystick = false;
  float _unlockTimer = 0;
};

}  // namespace Game::Scripts::Runtime::Characters
