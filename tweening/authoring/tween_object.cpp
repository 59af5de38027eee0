/*
 * Registers the two tween asset types with the engine under their string names.
 */
#include "tweening/authoring/tween_object.h"

#include "engine/type_registration.h"

namespace corvane::Tweening::Runtime {

ENGINE_REGISTER_TYPE(TweenObject, "TweenObject");
ENGINE_REGISTER_TYPE(TweenSequenceObject, "TweenSequenceObject");

}  // namespace corvane::Tweening::Runtime
