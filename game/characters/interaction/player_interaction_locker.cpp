/*
 * Compares the stick's deflection with a threshold each frame and passes only changes of state to
 * the owner's InteractionDetector. A missing joystick counts as a stick at rest.
 */
#include "game/characters/interaction/player_interaction_locker.h"

#include "engine/time.h"
#include "engine/type_registration.h"
#include "game/characters/interaction/interaction_detector.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(PlayerInteractionLocker, "PlayerInteractionLocker");

namespace {
const std::string& LockKey() {
  static const std::string key = PlayerInteractionLocker::JOYSTICK_LOCK_STATE;
  return key;
}
}  // namespace

void PlayerInteractionLocker::Update() {
  Joystick* joystick = _joystick.Reference();
  bool wantLock = joystick && joystick->Direction().Magnitude() > _speedLock;
  if (wantLock == _isLockedByJoystick) return;
  if (wantLock) {
    _unlockTimer = _unlockDelay;
  } else if (_unlockTimer > 0) {
    // The frame that uses up the timer still returns, and the next one unlocks. With a delay of
    // 0.1 and frames of 0.04 s the timer goes 0.06, 0.02, -0.02, and the fourth frame calls Apply.
    _unlockTimer -= engine::Time::DeltaTime();
    return;
  }
  Apply(wantLock);
}

void PlayerInteractionLocker::Apply(bool lock) {
  _isLockedByJoystick = lock;
  InteractionDetector* detector = nullptr;
  if (Character* owner = Owner(); owner && owner->TryGetModule(detector)) detector->SetLock(lock, LockKey());
}

}  // namespace Game::Scripts::Runtime::Characters
