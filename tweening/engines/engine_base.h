// The regular engines: the tweens they step in dense slots of a fixed capacity (tween_slots.h),
// allocated once by Init. A step walks the occupied slots from the last to the first (newest
// first, until removals have moved entries); it never allocates.
//
// Decision: the free-slot stack and the list of used slots are gone. The occupied slots are
// always the first RunningCount() ones; a removed tween's slot is taken by the last one, so
// removal costs the same wherever the tween sits and the walk stays contiguous. The order of
// the walk is push order only until such a move.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "tweening/engines/i_tween_engine.h"
#include "tweening/engines/tween_slots.h"

namespace corvane::Tweening::Runtime {

class EngineBase : public engine::Component, public ITweenEngine {
 public:
  ~EngineBase() override;

  std::int32_t RunningCount() const override { return _slots.Count(); }
  std::int32_t MaxCount() const override { return _slots.Capacity(); }
  void Init(std::int32_t capacity) override;
  bool Push(ITween& tween) override;
  void StopAll(bool invokeCallbacks) override;

  // One step over every occupied slot. Tweens pushed during the walk are first stepped on the
  // next one.
  void UpdateTweens(float scaledDelta, float unscaledDelta) { _slots.Step(scaledDelta, unscaledDelta); }

 protected:
  void OnDestroy() override;

 private:
  TweenSlots _slots;
};

}  // namespace corvane::Tweening::Runtime
