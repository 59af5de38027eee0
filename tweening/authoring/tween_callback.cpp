/*
 * Shows a callback as its authored calls alone, leaving out code listeners.
 */
#include "tweening/authoring/tween_callback.h"

#include "engine/fields_json.h"

namespace engine {

Json FieldTraits<corvane::Tweening::Runtime::TweenCallback>::Show(const Callback& v) {
  return FieldTraits<AuthoredEvent>::Show(v.Authored());
}

}  // namespace engine
