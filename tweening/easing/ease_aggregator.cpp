/*
 * Resolves an authored ease choice into a callable ease, taken from the preset registry or wrapped
 * around a curve.
 */
#include "tweening/easing/ease_aggregator.h"

#include <fmt/format.h>

#include "engine/exceptions.h"
#include "tweening/easing/easing.h"

namespace corvane::Tweening::Runtime {

EaseAggregator::EaseAggregator() : EaseAggregator(0) {}

EaseAggregator::EaseAggregator(engine::AnimationCurve curve)
    : _funcPresetIndex(0), _curve(std::move(curve)), _easeType(EaseType::Curve) {}

EaseAggregator::EaseAggregator(int easePresetIndex)
    : _funcPresetIndex(easePresetIndex), _curve(engine::AnimationCurve::Linear(0, 0, 1, 1)), _easeType(EaseType::Presets) {}

// Starts from preset 0 and keeps it when no registry entry compares equal, so a custom function
// becomes linear.
EaseAggregator::EaseAggregator(const TweenDelegates::Ease& easePreset) : EaseAggregator(0) {
  const auto& funcs = Easing::easingFuncs();
  for (std::size_t i = 0; i < funcs.size(); ++i)
    if (funcs[i] == easePreset) {
      _funcPresetIndex = static_cast<int>(i);
      break;
    }
}

TweenDelegates::Ease EaseAggregator::func() const {
  if (_easeType == EaseType::Curve) {
    // The lambda holds its own curve object, so the returned ease can outlive this aggregator.
    return [curve = _curve](float input) { return curve.Evaluate(input); };
  }
  const auto& funcs = Easing::easingFuncs();
  // The number is checked on use, not on construction: with the 31 presets registered, 30 passes
  // and 31 throws.
  if (_funcPresetIndex < 0 || static_cast<std::size_t>(_funcPresetIndex) >= funcs.size())
    throw engine::ArgumentOutOfRangeException(
        fmt::format("Ease preset {0} does not exist: preset numbers go from 0 to {1}.", _funcPresetIndex, funcs.size() - 1));
  return funcs[static_cast<std::size_t>(_funcPresetIndex)];
}

}  // namespace corvane::Tweening::Runtime
