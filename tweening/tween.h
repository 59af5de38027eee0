// Tweening: timed animations of values. A Tween owns a duration, a start delay, a loop rule,
// an ease and a list of modules (which write the animated values into objects), and raises
// Started, Updated, PauseChanged, NewLoopStarted and Completed. It is advanced by one of the
// tween engines (engines/), and callers hold it through a TweenHandle (tween_handle.h).
//
// Decisions:
// - Tweens live in a pool (tween_pool.h) with stable storage, so creating and pushing one
//   allocates nothing once the pool is warm. A tween is created through Tween::Create (the
//   constructor's arguments are one of its overloads) and released by Dispose, which returns
//   it to the pool; references made before read empty afterwards (handle_target.h).
// - Callbacks are engine::Delegate values in CallbackList (callback_list.h); the forms that
//   take no argument, the progress or the tween as Tween are stored as they are and adapted
//   when raised, so no wrapper is allocated.
// - A module refused by AddModule (the tween is already pushed) is disposed: the call hands
//   it over either way.
// - The engines' hot path: Step is inlined into their loops and keeps the common case (running,
//   no cycle end, no modules) short, with the delay, cycle ends and modules out of line; the
//   fields an update reads sit together, and a linear ease (the default) is not called.
// - A tween that joined a sequence is pushed with it: its own Push is refused with an error.
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "tweening/base_tween_data.h"
#include "tweening/callback_list.h"
#include "tweening/i_tween.h"
#include "tweening/i_tween_module.h"
#include "tweening/loop_type.h"
#include "tweening/tween_delegates.h"

namespace corvane::Tweening::Runtime {

class TweenHandle;
class TweenPool;

class Tween final : public ITween {
 public:
  using StartEntry = std::variant<TweenDelegates::StartCallback, TweenDelegates::EmptyStartCallback>;
  using UpdateEntry = std::variant<TweenDelegates::UpdateCallback, TweenDelegates::EmptyUpdateCallback,
                                   TweenDelegates::ProgressUpdateCallback, TweenDelegates::RawProgressUpdateCallback,
                                   TweenDelegates::CastedUpdateCallback>;
  using CompleteEntry = std::variant<TweenDelegates::CompleteCallback, TweenDelegates::CastedCompleteCallback,
                                     TweenDelegates::EmptyCompleteCallback>;

  // The data's duration, delay, cycle count, loop rule, ease and time-scale flag.
  static TweenHandle Create(const BaseTweenData& data);
  // 2147483647 cycles, loop rule None, the linear ease, scaled time.
  static TweenHandle Create(float duration);
  static TweenHandle Create(float duration, float delay);
  // A delay of 0 or less has ended at once (the start is then raised by the first update); a
  // negative cycle count means 2147483647.
  static TweenHandle Create(float duration, float delay, std::int32_t maxLoopsCount, LoopType loopType,
                            TweenDelegates::Ease ease, bool ignoreTimescale);

  // Callbacks. AddStarted, AddUpdated and AddCompleted also take the argument-less, progress
  // and Tween forms (a callable is stored in the form it can be called with).
  void AddStarted(TweenDelegates::StartCallback callback) override;
  bool RemoveStarted(const TweenDelegates::StartCallback& callback) override;
  bool RemoveStarted(const StartEntry& callback) { return _started.Remove(callback); }
  void AddCompleted(TweenDelegates::CompleteCallback callback) override;
  bool RemoveCompleted(const TweenDelegates::CompleteCallback& callback) override;
  bool RemoveCompleted(const CompleteEntry& callback) { return _completed.Remove(callback); }
  void AddUpdated(TweenDelegates::UpdateCallback callback) override;
  bool RemoveUpdated(const TweenDelegates::UpdateCallback& callback) override;
  bool RemoveUpdated(const UpdateEntry& callback) { return _updated.Remove(callback); }
  template <class F>
  void AddStarted(F&& callback) { _started.Add(MakeStartEntry(std::forward<F>(callback))); }
  template <class F>
  void AddUpdated(F&& callback) { _updated.Add(MakeUpdateEntry(std::forward<F>(callback))); }
  template <class F>
  void AddCompleted(F&& callback) { _completed.Add(MakeCompleteEntry(std::forward<F>(callback))); }
  void AddPauseChanged(TweenDelegates::PauseStateChangedCallback callback) { _pauseChanged.Add(std::move(callback)); }
  bool RemovePauseChanged(const TweenDelegates::PauseStateChangedCallback& callback) {
    return _pauseChanged.Remove(callback);
  }
  void AddNewLoopStarted(TweenDelegates::NewLoopCallback callback) { _newLoopStarted.Add(std::move(callback)); }
  bool RemoveNewLoopStarted(const TweenDelegates::NewLoopCallback& callback) { return _newLoopStarted.Remove(callback); }

  // Only before the push: activates the module on this tween (it captures its start values
  // now) and appends it. The tween owns it from then on; a module whose activation throws is
  // disposed before the exception goes on.
  void AddModule(ITweenModule* module);
  const std::vector<ITweenModule*>& Modules() const { return _modules; }

  // State.
  int Direction() const { return _direction; }
  float Duration() const { return _duration; }
  float Time() const { return _time; }
  float Delay() const { return _delay; }
  int CurrentLoopCount() const { return _currentLoopCount; }
  std::int32_t MaxLoopCount() const { return _maxLoopCount; }
  bool IgnoreTimescale() const { return _ignoreTimescale; }
  const TweenDelegates::Ease& Ease() const { return _ease; }
  // Time / Duration within 0..1 (0 when Duration is 0).
  float RawProgress() const { return _rawProgress; }
  // The eased progress of the running direction; not clamped.
  float Progress() const {
    const float k = _direction < 0 ? 1.0f - _rawProgress : _rawProgress;
    return _linearEase ? k : _ease(k);
  }
  // IsCompleted(): RawProgress has reached 1 (never when Duration is 0).
  // The delay plus one cycle, or every cycle when the loop rule is not None.
  float MaxDuration() const;

  // Configuration, also allowed while running.
  void SetEase(TweenDelegates::Ease ease);
  void SetLoopType(LoopType loopType) { _loopType = loopType; }
  void SetIgnoreTimescale(bool ignoreTimescale) { _ignoreTimescale = ignoreTimescale; }
  // Stored as given (a negative count makes the running cycle the last).
  void SetMaxLoopCount(std::int32_t count) { _maxLoopCount = count; }

  // ITween.
  void Update(float scaledDelta, float unscaledDelta) override { Step(scaledDelta, unscaledDelta); }
  void SetPause(bool isPaused) override;
  void Stop(bool invokeCallbacks) override;
  void ResetValues() override;
  void Complete() override;
  void Push(UpdateType updateType) override;
  void Dispose() override;

 private:
  friend class TweenPool;
  friend class TweenSequence;
  Tween() { _isTween = true; }
  ~Tween() = default;
  void Setup(float duration, float delay, std::int32_t maxLoopsCount, LoopType loopType, TweenDelegates::Ease ease,
             bool ignoreTimescale);
  void ReleaseUnowned() override { Dispose(); }

  template <class F>
  static StartEntry MakeStartEntry(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_invocable_v<D&, ITween&>)
      return StartEntry(std::in_place_index<0>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&>)
      return StartEntry(std::in_place_index<1>, std::forward<F>(f));
    else
      static_assert(std::is_invocable_v<D&>, "a start callback takes (ITween&) or nothing");
  }
  template <class F>
  static UpdateEntry MakeUpdateEntry(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_invocable_v<D&, ITween&>)
      return UpdateEntry(std::in_place_index<0>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&, Tween&>)
      return UpdateEntry(std::in_place_index<4>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&>)
      return UpdateEntry(std::in_place_index<1>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&, float, float>)
      return UpdateEntry(std::in_place_index<3>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&, float>)
      return UpdateEntry(std::in_place_index<2>, std::forward<F>(f));
    else
      static_assert(std::is_invocable_v<D&, float>,
                    "an update callback takes (ITween&), (Tween&), nothing, (progress) or (progress, rawProgress)");
  }
  template <class F>
  static CompleteEntry MakeCompleteEntry(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_invocable_v<D&, ITween&>)
      return CompleteEntry(std::in_place_index<0>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&, Tween&>)
      return CompleteEntry(std::in_place_index<1>, std::forward<F>(f));
    else if constexpr (std::is_invocable_v<D&>)
      return CompleteEntry(std::in_place_index<2>, std::forward<F>(f));
    else
      static_assert(std::is_invocable_v<D&>, "a completion callback takes (ITween&), (Tween&) or nothing");
  }

  // Sets Time and the values derived from it.
  void SetTime(float time) {
    _time = time;
    if (_duration == 0.0f) {
      _rawProgress = 0.0f;
    } else {
      const float q = time / _duration;
      _rawProgress = q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q);
    }
    _isCompleted = _rawProgress >= 1.0f;
  }
  void RaiseStarted();
  void RaiseCompleted();

 public:
  // The update of one engine step, inlined into the engines' loops: the common case (running,
  // no cycle end, no modules) stays on this short path; the rest is out of line.
  [[gnu::always_inline]] inline void Step(float scaledDelta, float unscaledDelta) {
    if (_stopped) return;
    const float delta = _ignoreTimescale ? unscaledDelta : scaledDelta;
    if (!_delayEnded || _tweenStartTriggered) [[unlikely]] {
      if (!StepStart(delta)) return;
    }
    // The whole delta counts, also in the call that ends the delay.
    SetTime(_time + delta);
    if (_isCompleted || !_modules.empty()) [[unlikely]] {
      StepModulesAndCycleEnd();
      return;
    }
    RaiseUpdated();
  }

 private:
  // The delay and the pending start; false while the delay runs.
  bool StepStart(float delta);
  // Everything after the time has advanced, when a cycle ends or modules are present.
  void StepModulesAndCycleEnd();
  [[gnu::always_inline]] inline void RaiseUpdated() {
    _updated.Invoke([this](const UpdateEntry& e) __attribute__((always_inline)) {
      switch (e.index()) {
        case 2: (*std::get_if<2>(&e))(Progress()); break;
        case 0: (*std::get_if<0>(&e))(*this); break;
        case 1: (*std::get_if<1>(&e))(); break;
        case 3: (*std::get_if<3>(&e))(Progress(), RawProgress()); break;
        default: (*std::get_if<4>(&e))(*this); break;
      }
    });
  }

  // Fields read by every update come first (after the flags of ITween), then the update
  // callbacks, so an engine step touches few cache lines; the ease is read only when it is not
  // the linear one.
  float _duration = 0;
  float _time = 0;
  float _rawProgress = 0;
  int _direction = 1;
  float _delay = 0;
  float _currentDelay = 0;
  std::int32_t _maxLoopCount = BaseTweenData::MAX_LOOP_COUNT;
  std::int32_t _currentLoopCount = 1;
  LoopType _loopType = LoopType::None;
  bool _ignoreTimescale = false;
  bool _delayEnded = true;
  bool _tweenStartTriggered = true;
  bool _linearEase = true;  // _ease is Easing::Linear: Progress needs no call
  bool _disposed = true;
  std::vector<ITweenModule*> _modules;  // kept with the pooled tween, so the list is reused
  CallbackList<UpdateEntry> _updated;
  TweenDelegates::Ease _ease;
  CallbackList<StartEntry> _started;
  CallbackList<TweenDelegates::PauseStateChangedCallback> _pauseChanged;
  CallbackList<TweenDelegates::NewLoopCallback> _newLoopStarted;
  CallbackList<CompleteEntry> _completed;
};

}  // namespace corvane::Tweening::Runtime

#include "tweening/tween_handle.h"
