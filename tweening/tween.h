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
// - A tween's rarely used state (the lists other than the update callbacks, the modules, a
//   custom ease) is its Cold part, kept by the pool in an array beside the tweens, so that the
//   part an engine's step and a finish read is three cache lines. The flags of _usedLists say
//   which of it a use touched, so that a tween without it never reads it.
// - The engines' hot path: while a tween only has its time to advance (hot_tween.h), its engine
//   keeps that time in dense per-update arrays and steps it from there, with the first update
//   callback copied beside it; the tween reads its time from there while it is hot, and
//   anything else that touches it hands the time back first (LeaveHot). Every other case goes
//   through Step, the full update.
// - A tween that joined a sequence is pushed with it: its own Push is refused with an error.
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "tweening/base_tween_data.h"
#include "tweening/callback_list.h"
#include "tweening/hot_tween.h"
#include "tweening/i_tween.h"
#include "tweening/i_tween_module.h"
#include "tweening/loop_type.h"
#include "tweening/tween_delegates.h"

namespace corvane::Tweening::Runtime {

class TweenHandle;
class TweenPool;
class TweenSlots;

class alignas(64) Tween final : public ITween {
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
  bool RemoveStarted(const StartEntry& callback) { return _cold->started.Remove(callback); }
  void AddCompleted(TweenDelegates::CompleteCallback callback) override;
  bool RemoveCompleted(const TweenDelegates::CompleteCallback& callback) override;
  bool RemoveCompleted(const CompleteEntry& callback) { return _cold->completed.Remove(callback); }
  void AddUpdated(TweenDelegates::UpdateCallback callback) override;
  bool RemoveUpdated(const TweenDelegates::UpdateCallback& callback) override;
  bool RemoveUpdated(const UpdateEntry& callback);
  template <class F>
  void AddStarted(F&& callback) {
    _cold->started.Add(MakeStartEntry(std::forward<F>(callback)));
    _usedLists |= STARTED_USED;
  }
  // The first update callback is also kept in the compact form the engines call directly,
  // when it fits there (InlineUpdate::Fits). A callable object kept there is kept there only:
  // wrapped for the list it would be an entry no caller can name for removal (each wrap has
  // its own identity), so the list holds the callbacks after it. A function pointer can be
  // named, so it is also entered in the list.
  template <class F>
  void AddUpdated(F&& callback) {
    using D = std::decay_t<F>;
    LeaveHot();
    if (UpdatedCount() == 0) {
      if constexpr (InlineUpdate::Fits<D>()) {
        _inlineUpdate = InlineUpdate::From(callback, this);
        _inlineRaise = &RaiseInline<D>;
        if constexpr (std::is_class_v<D>) {
          _inlineOnly = true;
          return;
        }
      } else
        _inlineUpdate = InlineUpdate();
    }
    _updated.Add(MakeUpdateEntry(std::forward<F>(callback)));
    _usedLists |= UPDATED_USED;
  }
  template <class F>
  void AddCompleted(F&& callback) {
    LeaveHot();
    _cold->completed.Add(MakeCompleteEntry(std::forward<F>(callback)));
    _usedLists |= COMPLETED_USED;
    ++_endChanges;
  }
  void AddPauseChanged(TweenDelegates::PauseStateChangedCallback callback) {
    _cold->pauseChanged.Add(std::move(callback));
    _usedLists |= PAUSE_CHANGED_USED;
  }
  bool RemovePauseChanged(const TweenDelegates::PauseStateChangedCallback& callback) {
    return _cold->pauseChanged.Remove(callback);
  }
  void AddNewLoopStarted(TweenDelegates::NewLoopCallback callback) {
    _cold->newLoopStarted.Add(std::move(callback));
    _usedLists |= NEW_LOOP_STARTED_USED;
  }
  bool RemoveNewLoopStarted(const TweenDelegates::NewLoopCallback& callback) {
    return _cold->newLoopStarted.Remove(callback);
  }

  // Only before the push: activates the module on this tween (it captures its start values
  // now) and appends it. The tween owns it from then on; a module whose activation throws is
  // disposed before the exception goes on.
  void AddModule(ITweenModule* module);
  const std::vector<ITweenModule*>& Modules() const { return _cold->modules; }

  // State.
  int Direction() const { return _direction; }
  float Duration() const { return _duration; }
  float Time() const { return _hotPlaces ? HotTime() : _time; }
  float Delay() const { return _delay; }
  int CurrentLoopCount() const { return _currentLoopCount; }
  std::int32_t MaxLoopCount() const { return _maxLoopCount; }
  bool IgnoreTimescale() const { return _ignoreTimescale; }
  const TweenDelegates::Ease& Ease() const { return _cold->ease; }
  // Time / Duration within 0..1 (0 when Duration is 0).
  float RawProgress() const { return _hotPlaces ? RawProgressAt(HotTime()) : _rawProgress; }
  // The eased progress of the running direction; not clamped.
  float Progress() const {
    const float raw = RawProgress();
    const float k = _direction < 0 ? 1.0f - raw : raw;
    if (_linearEase) return k;
    return _easeFunction ? _easeFunction(k) : _cold->ease(k);
  }
  // IsCompleted(): RawProgress has reached 1 (never when Duration is 0).
  // The delay plus one cycle, or every cycle when the loop rule is not None.
  float MaxDuration() const;

  // Configuration, also allowed while running.
  void SetEase(TweenDelegates::Ease ease);
  void SetLoopType(LoopType loopType) {
    LeaveHot();
    _loopType = loopType;
  }
  void SetIgnoreTimescale(bool ignoreTimescale) {
    LeaveHot();
    _ignoreTimescale = ignoreTimescale;
  }
  // Stored as given (a negative count makes the running cycle the last).
  void SetMaxLoopCount(std::int32_t count) {
    LeaveHot();
    _maxLoopCount = count;
  }

  // ITween.
  void Update(float scaledDelta, float unscaledDelta) override;
  void SetPause(bool isPaused) override;
  void Stop(bool invokeCallbacks) override;
  void ResetValues() override;
  void Complete() override;
  void Push(UpdateType updateType) override;
  void Dispose() override;

 private:
  friend class TweenPool;
  friend class TweenSequence;
  friend class TweenSlots;
  // Room for an update callback in the list from the start, so that a use whose callback is
  // not kept inline allocates nothing, whatever the pooled tween's earlier uses were.
  Tween() {
    _isTween = true;
    _updated.Reserve(1);
  }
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
  // The same matching as InlineUpdate::FormOf, so both call a callable alike.
  template <class F>
  static UpdateEntry MakeUpdateEntry(F&& f) {
    using D = std::decay_t<F>;
    using Form = InlineUpdate::Form;
    constexpr Form form = InlineUpdate::FormOf<D>();
    if constexpr (form == Form::Tween)
      return UpdateEntry(std::in_place_index<0>, std::forward<F>(f));
    else if constexpr (form == Form::CastedTween)
      return UpdateEntry(std::in_place_index<4>, std::forward<F>(f));
    else if constexpr (form == Form::Empty)
      return UpdateEntry(std::in_place_index<1>, std::forward<F>(f));
    else if constexpr (form == Form::ProgressAndRaw)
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

  // Time / Duration within 0..1, 0 when Duration is 0.
  float RawProgressAt(float time) const {
    if (_duration == 0.0f) return 0.0f;
    const float q = time / _duration;
    return q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q);
  }
  // Sets Time and the values derived from it.
  void SetTime(float time) {
    _time = time;
    _rawProgress = RawProgressAt(time);
    _isCompleted = _rawProgress >= 1.0f;
  }
  void RaiseStarted();
  // The update callbacks: the one kept only inline and the list's entries.
  std::size_t UpdatedCount() const { return ListCount() + (_inlineOnly ? 1 : 0); }
  std::size_t ListCount() const { return (_usedLists & UPDATED_USED) ? _updated.Count() : 0; }
  // Where the list's entries are stored, null when it has none (for prefetching).
  const void* UpdatedStorage() const { return ListCount() == 0 ? nullptr : _updated.Storage(); }
  // A sole update callback kept inline is called from its copy there, without the list's
  // walk (a copy on the stack: the callback may change the tween's).
  void RaiseUpdated() {
    if (ListCount() == 0) {
      if (_inlineOnly) {
        const InlineUpdate update = _inlineUpdate;
        _inlineRaise(update, *this);
      }
      return;
    }
    if (_inlineUpdate.kind && !_inlineOnly && _updated.Count() == 1 && !_updated.Walking()) {
      const InlineUpdate update = _inlineUpdate;
      _inlineRaise(update, *this);
      return;
    }
    RaiseUpdatedList();
  }
  // Calls the inline callback of type F as the list's raise calls its entry: the progress and
  // raw progress are read only for the forms that take them.
  template <class F>
  static void RaiseInline(const InlineUpdate& update, Tween& tween) {
    using Form = InlineUpdate::Form;
    constexpr Form form = InlineUpdate::FormOf<F>();
    if constexpr (form == Form::ProgressAndRaw)
      InlineUpdate::CallOf<F, Tween>(update.data, tween.Progress(), tween.RawProgress());
    else if constexpr (form == Form::Progress)
      InlineUpdate::CallOf<F, Tween>(update.data, tween.Progress(), 0.0f);
    else
      InlineUpdate::CallOf<F, Tween>(update.data, 0.0f, 0.0f);
  }
  void RaiseUpdatedList();
  void RaiseCompleted();
  // Stores ease (not empty) and the values derived from it.
  void StoreEase(TweenDelegates::Ease&& ease);

  // EnterHot makes the tween hot on an entry of its engine's slots (engines/tween_slots.h)
  // when it qualifies (hot_tween.h) and says whether it did; the tween then finds its time
  // through the index the pool keeps for it, which its engine keeps up to date while entries
  // move (ITween::HotEntry). LeaveHot takes the time back and makes the entry cold.
  bool EnterHot(TweenSlots& slots, std::int32_t entry) {
    // Tweens with modules (the common reason) fail on the first test.
    if (HasModules() || _stopped || _paused || !_delayEnded || _tweenStartTriggered || _isCompleted) return false;
    return EnterHotEntry(slots, entry);
  }
  bool EnterHotEntry(TweenSlots& slots, std::int32_t entry);
  void LeaveHot() {
    if (_hotPlaces) [[unlikely]] {
      const std::int32_t index = PoolNumbers::HotEntryOf(_poolNumber);
      _hotPlaces->tweens[index] = this;
      LeaveHotEntry(_hotPlaces->entries[index]);
    }
  }
  // The same, from its entry hot, which its engine has at hand and removes.
  void LeaveHotEntry(HotArrays::Entry& hot);
  // Counts the calls that can change what a tween's final update does after its update
  // callback (Stop, Complete, Update, Dispose, AddCompleted, on any tween), so that an engine
  // that ends a FINAL entry (hot_tween.h) knows whether the callback made one.
  static std::uint32_t _endChanges;
  float HotTime() const { return HotEntry().time; }
  static void RaiseUpdatedOf(const InlineData& data, float progress, float rawProgress);

  // The full update of a hot tween whose cycle ends at time (its entry's time and delta), the
  // entry made cold by the caller: the same as Step, which would find it running with its delay
  // and start behind it. The caller has the time from its arrays: the tween's lines may still
  // be on their way.
  void EndHotCycle(float time) {
    _hotPlaces = nullptr;
    SetTime(time);
    if (_isCompleted || HasModules()) {
      StepModulesAndCycleEnd();
      return;
    }
    RaiseUpdated();
  }
  // The full update (the algorithm of Update, for a tween that is not hot), inlined into the
  // engines' walk: the common case (running, no cycle end, no modules) stays on this short path.
  [[gnu::always_inline]] inline void Step(float scaledDelta, float unscaledDelta) {
    LeaveHot();
    if (_stopped) return;
    const float delta = _ignoreTimescale ? unscaledDelta : scaledDelta;
    if (!_delayEnded || _tweenStartTriggered) [[unlikely]] {
      if (!StepStart(delta)) return;
    }
    // The whole delta counts, also in the call that ends the delay.
    SetTime(_time + delta);
    if (_isCompleted || HasModules()) {
      StepModulesAndCycleEnd();
      return;
    }
    RaiseUpdated();
  }
  // The delay and the pending start; false while the delay runs.
  bool StepStart(float delta);
  // Everything after the time has advanced, when a cycle ends or modules are present.
  void StepModulesAndCycleEnd();

  // The state that most tweens leave unused (_usedLists says what a use added to it), apart in
  // the pool (TweenPool), so that it stays out of the lines read by steps and finishes.
  struct Cold {
    CallbackList<StartEntry> started;
    CallbackList<TweenDelegates::PauseStateChangedCallback> pauseChanged;
    CallbackList<TweenDelegates::NewLoopCallback> newLoopStarted;
    CallbackList<CompleteEntry> completed;
    std::vector<ITweenModule*> modules;  // kept with the pooled tween, so the list is reused
    TweenDelegates::Ease ease;           // the ease in use (a linear one while _linearEase)
  };

  // The tween's three cache lines (the class is aligned to a line). The first (with the
  // fields of ITween) holds what leaving an entry whose end the engine made writes and what
  // disposing a tween without lists, modules or a custom ease reads, so that such a finish
  // touches one line, after the walk; a tween stepped through the full
  // update reads the second too, and the third holds the update list.
  float _time = 0;
  float _rawProgress = 0;
  float _duration = 0;
  int _direction = 1;
  std::int32_t _currentLoopCount = 1;
  bool _disposed = true;
  // The parts of Cold (and the update list) that may hold entries in this use (one was added),
  // so that a tween without them never reads them.
  enum : std::uint8_t {
    STARTED_USED = 1,
    PAUSE_CHANGED_USED = 2,
    NEW_LOOP_STARTED_USED = 4,
    COMPLETED_USED = 8,
    MODULES_USED = 16,
    UPDATED_USED = 32
  };
  std::uint8_t _usedLists = 0;
  bool HasModules() const { return (_usedLists & MODULES_USED) != 0; }
  bool _linearEase = true;   // the ease is Easing::Linear: Progress needs no call
  bool _inlineOnly = false;  // the first update callback is in _inlineUpdate and not in _updated
  bool _ignoreTimescale = false;
  bool _delayEnded = true;
  bool _tweenStartTriggered = true;
  LoopType _loopType = LoopType::None;
  std::int32_t _maxLoopCount = BaseTweenData::MAX_LOOP_COUNT;
  float _delay = 0;
  float _currentDelay = 0;
  InlineUpdate _inlineUpdate;                                   // the first update callback when it fits, else empty
  void (*_inlineRaise)(const InlineUpdate&, Tween&) = nullptr;  // its RaiseInline while not empty
  float (*_easeFunction)(float) = nullptr;                      // the preset the ease is, else null
  Cold* _cold = nullptr;                                        // set by the pool
  CallbackList<UpdateEntry> _updated;                           // read only with UPDATED_USED
};

}  // namespace corvane::Tweening::Runtime

#include "tweening/tween_handle.h"
