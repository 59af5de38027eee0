/*
 * Chains a timed return to the main camera onto the base class's selection, scheduled only once
 * the blend has been reported finished.
 */
#include "game/camera/tutorial_camera_setter.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/type_registration.h"
#include "game/camera/camera_switcher.h"

namespace Game::Scripts::Runtime::CameraSwitching {

ENGINE_REGISTER_TYPE(TutorialCameraSetter, "TutorialCameraSetter");

void TutorialCameraSetter::Select(std::optional<float> time, std::function<void()> onComplete) {
  VirtualCameraSetter::Select(time, [this, onComplete = std::move(onComplete)]() {
    if (onComplete) onComplete();
    // The switcher is looked up when the delay ends; with none left by then, nothing is switched.
    corvane::Common::Runtime::DelayedCall::WaitForSeconds(this, _showingDuration, +[] {
      if (CameraSwitcher* switcher = CameraSwitcher::Instance()) switcher->SwitchToMain();
    });
  });
}

}  // namespace Game::Scripts::Runtime::CameraSwitching
