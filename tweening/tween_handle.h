// What Tween::Create returns: the handle that owns the new tween while it is configured, hands
// it to an engine on Push, and afterwards only refers to it. Every builder operation acts on
// the tween (also a running one) and returns the handle, so calls chain:
//
//   Tween::Create(0.3f).SetEase(EaseAggregator(5)).AddOnUpdate([this](float p) { ... })
//       .Push(UpdateType::Segmented);
#pragma once

#include <utility>

#include "tweening/easing/ease_aggregator.h"
#include "tweening/i_tween_handle.h"
#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {

class TweenHandle : public ITweenHandle<Tween> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween* tween) : ITweenHandle<Tween>(tween) {}

  // A handle without tween.
  static TweenHandle Empty() { return TweenHandle(); }

  TweenHandle& AddModule(ITweenModule* module) {
    Target().AddModule(module);
    return *this;
  }
  TweenHandle& SetEase(const EaseAggregator& ease) {
    Target().SetEase(ease.func());
    return *this;
  }
  TweenHandle& SetEase(TweenDelegates::Ease ease) {
    Target().SetEase(std::move(ease));
    return *this;
  }
  TweenHandle& SetLoopType(LoopType loopType) {
    Target().SetLoopType(loopType);
    return *this;
  }
  TweenHandle& SetIgnoreTimescale(bool ignoreTimescale) {
    Target().SetIgnoreTimescale(ignoreTimescale);
    return *this;
  }
  // Stored unchanged: a negative count is not widened here.
  TweenHandle& SetMaxLoopCount(std::int32_t count) {
    Target().SetMaxLoopCount(count);
    return *this;
  }
  // (ITween&) or nothing.
  template <class F>
  TweenHandle& AddOnStart(F&& startCallback) {
    Target().AddStarted(std::forward<F>(startCallback));
    return *this;
  }
  // (ITween&), nothing, (progress), (progress, rawProgress) or (Tween&).
  template <class F>
  TweenHandle& AddOnUpdate(F&& updateCallback) {
    Target().AddUpdated(std::forward<F>(updateCallback));
    return *this;
  }
  TweenHandle& AddOnPauseChanged(TweenDelegates::PauseStateChangedCallback pauseStateChangedCallback) {
    Target().AddPauseChanged(std::move(pauseStateChangedCallback));
    return *this;
  }
  TweenHandle& AddOnNewLoop(TweenDelegates::NewLoopCallback newLoopCallback) {
    Target().AddNewLoopStarted(std::move(newLoopCallback));
    return *this;
  }
  // (ITween&), (Tween&) or nothing.
  template <class F>
  TweenHandle& AddOnComplete(F&& completeCallback) {
    Target().AddCompleted(std::forward<F>(completeCallback));
    return *this;
  }
};

}  // namespace corvane::Tweening::Runtime
