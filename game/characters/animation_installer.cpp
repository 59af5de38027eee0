/*
 * Sets the stairs target to 1 when a crossing begins and back to 0 when it ends; the controller's
 * smoothing makes the transition gradual.
 */
#include "game/characters/animation_installer.h"

#include "engine/type_registration.h"
#include "game/characters/animations_controller.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(StairsAnimationInstaller, "StairsAnimationInstaller");

void StairsAnimationInstaller::BeginValue(AnimationsController& animationsController) {
  animationsController.SetStairsValue(1);
}

void StairsAnimationInstaller::StopValue(AnimationsController& animationsController) {
  animationsController.SetStairsValue(0);
}

}  // namespace Game::Scripts::Runtime::Characters
