// Registers the openable content types whose code lives in their headers.
#include "engine/type_registration.h"
#include "game/interactions/openable/openable_event_feedback.h"
#include "game/interactions/openable/regular_openable_object.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

ENGINE_REGISTER_TYPE(RegularOpenableObject, "RegularOpenableObject");
ENGINE_REGISTER_TYPE(OpenableEventFeedback, "OpenableEventFeedback");

}  // namespace Game::Scripts::Runtime::Interactions::Openable
