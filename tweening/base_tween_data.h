// The authored settings of one tween, kept in data assets and components.
#pragma once

#include <cstdint>

#include "engine/fields.h"
#include "tweening/easing/ease_aggregator.h"
#include "tweening/loop_type.h"

namespace corvane::Tweening::Runtime {

struct BaseTweenData {
  static constexpr std::int32_t MAX_LOOP_COUNT = 2147483647;
  static constexpr LoopType LOOP_TYPE = LoopType::None;

  float delay = 0;
  float duration = 3.0f;
  EaseAggregator ease = EaseAggregator::Linear();
  // Total number of cycles, the first included; -1 loops without end.
  std::int32_t maxLoopsCount = -1;
  LoopType loopType = LOOP_TYPE;
  // Advance with unscaled time, so the tween also runs while the time scale is 0.
  bool ignoreTimescale = false;

  static BaseTweenData Default() { return BaseTweenData{}; }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("delay", &BaseTweenData::delay);
    f.Add("duration", &BaseTweenData::duration);
    f.Add("ease", &BaseTweenData::ease);
    f.Add("maxLoopsCount", &BaseTweenData::maxLoopsCount);
    f.Add("loopType", &BaseTweenData::loopType);
    f.Add("ignoreTimescale", &BaseTweenData::ignoreTimescale);
  }
};

}  // namespace corvane::Tweening::Runtime
