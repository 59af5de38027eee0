/*
 * Runs the scene manager's init sequence as soon as the component wakes. The sequence guards
 * itself with a flag, so a second component only logs again.
 */
#include "scene_management/handover/execute_corvane_init_sequence.h"

#include "engine/log.h"
#include "engine/type_registration.h"
#include "scene_management/scene_manager.h"

namespace corvane::PeltaIntegration {

ENGINE_REGISTER_TYPE(ExecuteCorvaneInitSequence, "ExecuteCorvaneInitSequence");

void ExecuteCorvaneInitSequence::Awake() {
  engine::Log::Message("returning control to corvane init sequence");
  SceneManagement::Runtime::SceneManager::ExecuteInitSequence();
}

}  // namespace corvane::PeltaIntegration
