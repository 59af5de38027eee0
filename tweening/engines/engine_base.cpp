/*
 * Ties a regular engine to its slots: pushes beyond the fixed capacity are refused with a logged
 * error, and teardown leaves the registry before disposing the tweens still held.
 */
#include "tweening/engines/engine_base.h"

#include <fmt/format.h>

#include "tweening/engines/tween_engines.h"
#include "tweening/tweening_util.h"

namespace corvane::Tweening::Runtime {

EngineBase::~EngineBase() {
  TweenEngines::Unregister(*this);
  _slots.ReleaseAll();
}

void EngineBase::OnDestroy() {
  TweenEngines::Unregister(*this);
  // The destructor repeats both steps, which then find nothing left to do.
  _slots.ReleaseAll();
}

void EngineBase::Init(std::int32_t capacity) {
  _slots.ReleaseAll();
  _slots = TweenSlots(capacity);
}

bool EngineBase::Push(ITween& tween) {
  if (_slots.Full()) {
    TweeningUtil::Log(fmt::format("Tweening engine \"{0}\" exceeded its capacity!", UpdateTypeName(updateType())),
                      engine::LogType::Error);
    return false;
  }
  _slots.Add(tween);
  return true;
}

void EngineBase::StopAll(bool invokeCallbacks) { _slots.StopAll(invokeCallbacks); }

}  // namespace corvane::Tweening::Runtime
