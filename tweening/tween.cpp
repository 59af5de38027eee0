/*
 * Implements the life of a single tween: Create takes one from the pool and Setup resets it,
 * callbacks and modules are attached, Push gives it to an engine, and Dispose returns it. A tween
 * is stepped through Update or, while it qualifies, has its running state in an entry of the
 * engine's hot arrays. Methods that change what such an entry was built from call LeaveHot first,
 * which brings the state back. Rarely needed data sits behind _cold, and the bits in _usedLists
 * tell whether it has to be read at all.
 */
#include "tweening/tween.h"

#include <limits>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "tweening/easing/easing.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/engines/tween_slots.h"
#include "tweening/tween_handle.h"
#include "tweening/tween_pool.h"
#include "tweening/tweening_util.h"

namespace corvane::Tweening::Runtime {
// The limit is 192 bytes, so a new member that exceeds it stops the build; seldom used data
// belongs in _cold.
static_assert(sizeof(Tween) <= 3 * 64, "a step or a finish of a tween reads at most three cache lines");

// Shared by all tweens and raised wherever an end may come about or change, as in AddCompleted,
// Update, Stop, Complete and Dispose.
std::uint32_t Tween::_endChanges = 0;

TweenHandle Tween::Create(const BaseTweenData& data) {
  return Create(data.duration, data.delay, data.maxLoopsCount, data.loopType, data.ease.func(), data.ignoreTimescale);
}

TweenHandle Tween::Create(float duration) { return Create(duration, 0.0f); }

TweenHandle Tween::Create(float duration, float delay) {
  return Create(duration, delay, BaseTweenData::MAX_LOOP_COUNT, LoopType::None, TweenDelegates::Ease(&Easing::Linear),
                false);
}

TweenHandle Tween::Create(float duration, float delay, std::int32_t maxLoopsCount, LoopType loopType,
                          TweenDelegates::Ease ease, bool ignoreTimescale) {
  Tween* tween = TweenPool::Get();
  tween->Setup(duration, delay, maxLoopsCount, loopType, std::move(ease), ignoreTimescale);
  return TweenHandle(tween);
}

void Tween::Setup(float duration, float delay, std::int32_t maxLoopsCount, LoopType loopType, TweenDelegates::Ease ease,
                  bool ignoreTimescale) {
  BeginUse();
  _disposed = false;
  _pushed = false;
  _stopped = false;
  _paused = false;
  _loopType = loopType;
  _maxLoopCount = maxLoopsCount < 0 ? BaseTweenData::MAX_LOOP_COUNT : maxLoopsCount;
  // Counts the cycle being played, not those finished: with a maximum of 3 the ends come at counts
  // 1, 2 and 3, and 3 >= 3 makes the third the last. A maximum of 0 still plays one cycle.
  _currentLoopCount = 1;
  _ignoreTimescale = ignoreTimescale;
  _delay = delay;
  _currentDelay = 0;
  _delayEnded = delay <= 0;
  // True means that Started is still to be raised; StepStart sets it to false. A delayed tween
  // begins with false and is held by _delayEnded instead.
  _tweenStartTriggered = _delayEnded;
  _direction = 1;
  _duration = duration;
  _inlineUpdate = InlineUpdate();
  _inlineOnly = false;
  SetTime(0.0f);
  StoreEase(ease ? std::move(ease) : TweenDelegates::Ease(&Easing::Linear));
}

void Tween::StoreEase(TweenDelegates::Ease&& ease) {
  // Read before the delegate is moved away below. A null result, for an ease without a preset
  // function, keeps the tween out of the hot arrays.
  auto* const function = Easing::PresetFunction(ease);
  // A linear ease replacing a linear one leaves the cold part unread.
  if (!(function == &Easing::Linear && _easeFunction == &Easing::Linear)) _cold->ease = std::move(ease);
  _easeFunction = function;
  _linearEase = function == &Easing::Linear;
}

void Tween::AddStarted(TweenDelegates::StartCallback callback) {
  _cold->started.Add(StartEntry(std::in_place_index<0>, std::move(callback)));
  // The bit stays set when the callback is removed and is cleared only by Dispose, so it means
  // that the list may hold something, not that it does.
  _usedLists |= STARTED_USED;
}
bool Tween::RemoveStarted(const TweenDelegates::StartCallback& callback) {
  return _cold->started.Remove(StartEntry(std::in_place_index<0>, callback));
}
void Tween::AddCompleted(TweenDelegates::CompleteCallback callback) {
  // A hot entry may be marked FINAL on the grounds that no Completed callback exists, which stops
  // being true here.
  LeaveHot();
  _cold->completed.Add(CompleteEntry(std::in_place_index<0>, std::move(callback)));
  _usedLists |= COMPLETED_USED;
  ++_endChanges;
}
bool Tween::RemoveCompleted(const TweenDelegates::CompleteCallback& callback) {
  return _cold->completed.Remove(CompleteEntry(std::in_place_index<0>, callback));
}
void Tween::AddUpdated(TweenDelegates::UpdateCallback callback) {
  // The entry holds a copy of the update call, which would miss the callback added here.
  LeaveHot();
  if (UpdatedCount() == 0) _inlineUpdate = InlineUpdate();  // raised through the list
  _updated.Add(UpdateEntry(std::in_place_index<0>, std::move(callback)));
  _usedLists |= UPDATED_USED;
}
bool Tween::RemoveUpdated(const TweenDelegates::UpdateCallback& callback) {
  return RemoveUpdated(UpdateEntry(std::in_place_index<0>, callback));
}
bool Tween::RemoveUpdated(const UpdateEntry& callback) {
  LeaveHot();
  if (ListCount() == 0 || !_updated.Remove(callback)) return false;
  // The first entry may be another one now; one kept only inline is never removed this way.
  if (!_inlineOnly) _inlineUpdate = InlineUpdate();
  return true;
}

// Takes over the module in every case but null: it is stored, or disposed when the tween is
// already pushed or Activate throws.
void Tween::AddModule(ITweenModule* module) {
  if (!module) throw engine::ArgumentException("Tween.AddModule needs a module.");
  if (_pushed) {
    TweeningUtil::Log("Cannot AddModule module if Tween already pushed.", engine::LogType::Error);
    module->Dispose();
    return;
  }
  try {
    // Activated before it is stored, so a module that fails to start never gets into the list.
    // ValueModule reads its start value here, when it is added and not when the tween is pushed.
    module->Activate(*this);
  } catch (...) {
    module->Dispose();  // handed over either way: a module that fails to start is released
    throw;
  }
  _cold->modules.push_back(module);
  _usedLists |= MODULES_USED;
}

// Delay 0.5, duration 2 and 3 loops give 6.5; with LoopType::None the loop count is ignored and
// the result is 2.5.
float Tween::MaxDuration() const {
  float cycles = _loopType == LoopType::None ? _duration : _duration * static_cast<float>(_maxLoopCount);
  return _delay + cycles;
}

void Tween::SetEase(TweenDelegates::Ease ease) {
  if (!ease) throw engine::ArgumentException("A tween's ease can't be empty.");
  // The entry has its own copy of the ease function and the EASED bit.
  LeaveHot();
  StoreEase(std::move(ease));
}

void Tween::RaiseStarted() {
  if (!(_usedLists & STARTED_USED)) return;
  _cold->started.Invoke([this](const StartEntry& e) {
    if (e.index() == 0)
      std::get<0>(e)(*this);
    else
      std::get<1>(e)();
  });
}

void Tween::RaiseUpdatedList() {
  auto call = [this](const UpdateEntry& e) {
    switch (e.index()) {
      case 2: (*std::get_if<2>(&e))(Progress()); break;
      case 0: (*std::get_if<0>(&e))(*this); break;
      case 1: (*std::get_if<1>(&e))(); break;
      case 3: (*std::get_if<3>(&e))(Progress(), RawProgress()); break;
      default: (*std::get_if<4>(&e))(*this); break;
    }
  };
  if (!_inlineOnly) {
    _updated.Invoke(call);
    return;
  }
  // In this mode the first callback is not in the list, so it is raised separately. It is copied
  // because a callback may reset _inlineUpdate while the call is under way.
  const InlineUpdate first = _inlineUpdate;
  auto* const raise = _inlineRaise;
  _updated.InvokeAfter([&] { raise(first, *this); }, call);
}

// The bytes hold the Tween pointer that EnterHotEntry put there.
void Tween::RaiseUpdatedOf(const InlineData& data, float, float) {
  (*reinterpret_cast<Tween* const*>(data.bytes))->RaiseUpdatedList();
}

// Copies the running state into an engine entry. The refusals come first, so a false result leaves
// both the entry and the tween as they were.
bool Tween::EnterHotEntry(TweenSlots& slots, std::int32_t entry) {
  if (UpdatedCount() > 1 || ((_usedLists & UPDATED_USED) && _updated.Walking())) return false;
  // Written as a negated range so that NaN, which fails both comparisons, is refused along with
  // zero, negative and infinite durations; the division below needs this.
  if (!(_duration > 0.0f && _duration <= std::numeric_limits<float>::max())) return false;
  if (!_easeFunction) return false;
  HotArrays::Entry& hot = slots._entries[entry];
  const HotKind* kind;
  if (UpdatedCount() == 0) {
    kind = InlineUpdate::KIND_OF<&InlineUpdate::NoCall>;
  } else if (_inlineUpdate.kind) {
    kind = _inlineUpdate.kind;
    hot.data = _inlineUpdate.data;
  } else {
    kind = InlineUpdate::KIND_OF<&RaiseUpdatedOf>;
    *reinterpret_cast<Tween**>(hot.data.bytes) = this;
  }
  hot.time = _time;
  const double inverse = 1.0 / static_cast<double>(_duration);
  hot.inverseDuration = inverse;
  if (inverse > slots._largestInverseDuration) slots._largestInverseDuration = inverse;
  const bool backwards = _direction < 0;
  HotArrays::Key state = _ignoreTimescale ? HotArrays::UNSCALED : HotArrays::SCALED;
  // A linear tween running forwards sets no EASED bit and leaves the slot in _eases as it was, so
  // that slot means something only with the bit set. A linear one running backwards sets both bits
  // and stores null as its ease.
  if (backwards || !_linearEase) {
    state |= backwards ? HotArrays::EASED | HotArrays::BACKWARDS : HotArrays::EASED;
    slots._eases[entry] = _linearEase ? nullptr : _easeFunction;
  }
  // With 3 loops the bit is missing at counts 1 and 2 and set at 3, unless a Completed callback
  // was ever added.
  if ((_loopType == LoopType::None || _currentLoopCount >= _maxLoopCount) && !(_usedLists & COMPLETED_USED))
    state |= HotArrays::FINAL;
  hot.key = HotArrays::KeyOf(kind, state);
  hot.tween = _poolNumber;
  _hotPlaces = slots._arrays.get();
  // Links number and entry both ways. Number 16389, for example, is block 1, place 5, as a block
  // has 16384 places.
  PoolNumbers::HotEntryOf(_poolNumber) = entry;
  return true;
}

void Tween::LeaveHotEntry(HotArrays::Entry& hot) {
  // An end the engine made (HotArrays::ENDING, ENDED) is written here: its entry's time is the
  // end's, so SetTime completes the tween.
  const float time = hot.time;
  // Has to be read before the key is overwritten.
  const bool ended = hot.key == HotArrays::ENDED;
  hot.key = HotArrays::COLD;
  _hotPlaces = nullptr;
  SetTime(time);
  if (ended) _stopped = true;
}

void Tween::Update(float scaledDelta, float unscaledDelta) {
  ++_endChanges;
  Step(scaledDelta, unscaledDelta);
}

void Tween::RaiseCompleted() {
  if (!(_usedLists & COMPLETED_USED)) return;
  _cold->completed.Invoke([this](const CompleteEntry& e) {
    switch (e.index()) {
      case 0: std::get<0>(e)(*this); break;
      case 1: std::get<1>(e)(*this); break;
      default: std::get<2>(e)(); break;
    }
  });
}

bool Tween::StepStart(float delta) {
  if (!_delayEnded) {
    _currentDelay += delta;
    if (_currentDelay < _delay) return false;
    _delayEnded = true;
  }
  // Cleared before the callbacks, so a step made from within one does not find the start still
  // pending.
  _tweenStartTriggered = false;
  RaiseStarted();
  return true;
}

void Tween::StepModulesAndCycleEnd() {
  bool lastCycleEnded = false;
  if (_isCompleted) {
    const bool last = _loopType == LoopType::None || _currentLoopCount >= _maxLoopCount;
    if (HasModules()) {
      float p = Progress();
      // Modules finish a cycle within the range: a progress of 1.04 is passed as 1.
      const float atEnd = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
      for (ITweenModule* m : _cold->modules) {
        m->OnUpdate(atEnd);
        m->OnLoopCompleted();
        // Relative modules take a new start for the next cycle and so continue from where this one
        // ended. PingPong goes back over the same range and keeps the old start.
        if (!last && m->RelativeValues() && _loopType != LoopType::PingPong) m->Activate(*this);
      }
    }
    if (last) {
      lastCycleEnded = true;
    } else {
      if (_loopType == LoopType::PingPong) _direction = -_direction;
      SetTime(0.0f);  // time beyond the end of the cycle is dropped
      ++_currentLoopCount;
      if (_usedLists & NEW_LOOP_STARTED_USED)
        _cold->newLoopStarted.Invoke([this](const TweenDelegates::NewLoopCallback& c) { c(*this); });
    }
  }

  if (HasModules()) {
    // Read again, since the end of a cycle may have reset the time and turned the direction.
    const float p = Progress();
    for (ITweenModule* m : _cold->modules) m->OnUpdate(p);
  }

  // Follows the modules, so update callbacks see the values already written.
  RaiseUpdated();

  // An update callback may have stopped the tween; then it ends without Completed.
  if (lastCycleEnded && !_stopped) {
    // Set before Completed is raised: a callback that calls Stop changes nothing, and a Timer's
    // end callback already finds IsRunning false.
    _stopped = true;
    RaiseCompleted();
  }
}

void Tween::SetPause(bool isPaused) {
  if (_paused == isPaused) return;
  LeaveHot();
  _paused = isPaused;
  if (_usedLists & PAUSE_CHANGED_USED)
    _cold->pauseChanged.Invoke(
        [this, isPaused](const TweenDelegates::PauseStateChangedCallback& c) { c(*this, isPaused); });
}

void Tween::Stop(bool invokeCallbacks) {
  LeaveHot();  // first: an end its engine made may stop it
  if (_stopped) return;
  _stopped = true;
  ++_endChanges;
  if (invokeCallbacks) RaiseCompleted();
}

// Writes the values for progress 0 but leaves the time alone, so a later update continues from
// where the tween was.
void Tween::ResetValues() {
  if (HasModules())
    for (ITweenModule* m : _cold->modules) m->OnUpdate(0.0f);
}

void Tween::Complete() {
  LeaveHot();
  ++_endChanges;
  // Uses up the delay, so StepStart, if it still has to run, passes at once.
  _currentDelay = _delay;
  SetTime(_duration);
  constexpr float MAX = std::numeric_limits<float>::max();
  Update(MAX, MAX);
}

void Tween::Push(UpdateType updateType) {
  // Tested before Adopted because a pushed tween that its engine took is adopted as well; a second
  // push is therefore logged, and only an unpushed sequence member throws.
  if (_pushed) {
    TweeningUtil::Log("Tween already pushed.", engine::LogType::Error);
    return;
  }
  if (Adopted()) throw engine::InvalidOperationException("A Tween in a TweenSequence is pushed with its sequence.");
  const bool taken = TweenEngines::GetEngine(updateType).Push(*this);
  _pushed = true;
  if (taken) Adopt();
}

void Tween::Dispose() {
  if (_disposed) {
    engine::Log::Error("Tween.Dispose() called multiple times");
    return;
  }
  // The entry names this tween by its pool number, which the next user of the tween will share.
  LeaveHot();
  _disposed = true;
  ++_endChanges;
  if (HasModules()) {
    for (ITweenModule* m : _cold->modules) m->Dispose();
    _cold->modules.clear();
  }
  if (_usedLists & UPDATED_USED) _updated.Clear();
  if (_usedLists & (STARTED_USED | PAUSE_CHANGED_USED | NEW_LOOP_STARTED_USED | COMPLETED_USED)) {
    if (_usedLists & STARTED_USED) _cold->started.Clear();
    if (_usedLists & PAUSE_CHANGED_USED) _cold->pauseChanged.Clear();
    if (_usedLists & NEW_LOOP_STARTED_USED) _cold->newLoopStarted.Clear();
    if (_usedLists & COMPLETED_USED) _cold->completed.Clear();
  }
  _usedLists = 0;
  // Also leaves _linearEase true, so the next Setup with a linear ease need not write to _cold.
  if (!_linearEase) StoreEase(TweenDelegates::Ease(&Easing::Linear));  // drops what the ease holds
  EndUse();
  // Last step, as the pool may hand the tween out again.
  TweenPool::Return(this);
}

}  // namespace corvane::Tweening::Runtime
