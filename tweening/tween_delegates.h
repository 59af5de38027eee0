// Callback types of tweens. All are engine::Delegate, so member functions, free functions and
// small trivially copyable lambdas are stored without allocating.
#pragma once

#include "engine/delegate.h"

namespace corvane::Tweening::Runtime {

class ITween;
class Tween;

struct TweenDelegates {
  using Ease = engine::Delegate<float(float input)>;
  using StartCallback = engine::Delegate<void(ITween& tween)>;
  using EmptyStartCallback = engine::Delegate<void()>;
  using UpdateCallback = engine::Delegate<void(ITween& tween)>;
  using EmptyUpdateCallback = engine::Delegate<void()>;
  using ProgressUpdateCallback = engine::Delegate<void(float progress)>;
  using RawProgressUpdateCallback = engine::Delegate<void(float progress, float rawProgress)>;
  using CastedUpdateCallback = engine::Delegate<void(Tween& tween)>;
  using PauseStateChangedCallback = engine::Delegate<void(ITween& tween, bool isPaused)>;
  using NewLoopCallback = engine::Delegate<void(ITween& tween)>;
  using CompleteCallback = engine::Delegate<void(ITween& tween)>;
  using CastedCompleteCallback = engine::Delegate<void(Tween& tween)>;
  using EmptyCompleteCallback = engine::Delegate<void()>;
};

}  // namespace corvane::Tweening::Runtime
