/*
 * Registers the three regular engine types and turns each frame-loop call into one walk over that
 * engine's slots.
 */
#include "tweening/engines/regular_engines.h"

#include "engine/time.h"
#include "engine/type_registration.h"

namespace corvane::Tweening::Runtime {

ENGINE_REGISTER_TYPE(UpdateEngine, "UpdateEngine");
ENGINE_REGISTER_TYPE(FixedUpdateEngine, "FixedUpdateEngine");
ENGINE_REGISTER_TYPE(LateUpdateEngine, "LateUpdateEngine");

void UpdateEngine::Update() { UpdateTweens(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime()); }

void FixedUpdateEngine::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  const float scale = engine::Time::TimeScale();
  // A step of 0.02 at time scale 0.5 gives an unscaled 0.04; the test avoids dividing by zero.
  UpdateTweens(step, scale > 0.0f ? step / scale : step);
}

void LateUpdateEngine::LateUpdate() { UpdateTweens(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime()); }

}  // namespace corvane::Tweening::Runtime
