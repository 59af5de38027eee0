/*
 * Passes start and stop on to the assigned tween runner; when the runner is unassigned or already
 * destroyed, both calls do nothing.
 */
#include "game/interactions/maker_tween_feedback.h"

#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Interactions {

ENGINE_REGISTER_TYPE(MakerTweenFeedback, "MakerTweenFeedback");

void MakerTweenFeedback::StartFeedback() {
  if (auto* runner = _workingState.Get()) runner->Run();
}

void MakerTweenFeedback::StopFeedback() {
  if (auto* runner = _workingState.Get()) runner->StopAndReset();
}

}  // namespace Game::Scripts::Runtime::Interactions
