/*
 * Applies the configured rate once, in Awake, held within the two limits, so 0 becomes 12 and 200
 * becomes 144.
 */
#include "components/framerate_adjuster.h"

#include "engine/input.h"
#include "engine/math.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void FramerateAdjuster::Awake() {
  engine::PlatformInput::SetTargetFrameRate(engine::Mathf::Clamp(targetFramerate, MIN_FRAMERATE, MAX_FRAMERATE));
}

ENGINE_REGISTER_TYPE(FramerateAdjuster, "FramerateAdjuster");

}  // namespace corvane::Components::Runtime
