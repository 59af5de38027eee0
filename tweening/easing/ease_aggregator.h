// The authored choice of an ease: a preset by number, or an authored curve.
#pragma once

#include <cstdint>

#include "engine/curve.h"
#include "engine/fields.h"
#include "tweening/tween_delegates.h"

namespace corvane::Tweening::Runtime {

enum class EaseType : std::int32_t { Curve = 0, Presets = 1 };

class EaseAggregator {
 public:
  // Preset 0 (linear).
  EaseAggregator();
  EaseAggregator(engine::AnimationCurve curve);
  explicit EaseAggregator(int easePresetIndex);
  // The preset's number, or 0 when easePreset is not a preset.
  explicit EaseAggregator(const TweenDelegates::Ease& easePreset);

  static EaseAggregator Linear() { return EaseAggregator(0); }

  // The ease to use: the shared registry entry of a preset (an error naming the number when
  // it is outside the registry), or a new function evaluating the curve.
  TweenDelegates::Ease func() const;
  operator TweenDelegates::Ease() const { return func(); }

  EaseType Type() const { return _easeType; }
  int PresetIndex() const { return _funcPresetIndex; }
  const engine::AnimationCurve& Curve() const { return _curve; }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_funcPresetIndex", &EaseAggregator::_funcPresetIndex);
    f.Add("_curve", &EaseAggregator::_curve);
    f.Add("_easeType", &EaseAggregator::_easeType);
  }

 private:
  std::int32_t _funcPresetIndex = 0;
  engine::AnimationCurve _curve;
  EaseType _easeType = EaseType::Presets;
};

}  // namespace corvane::Tweening::Runtime
