/*
 * Runs a group of tweens as one unit. Create takes a sequence from the pool, and Join adds each
 * member, marks it as owned and keeps track of the longest. Push hands the sequence itself, not
 * its members, to an engine. Update then steps the current member or all unfinished ones, and
 * calls Stop once the deciding member has stopped. Dispose releases the members and returns the
 * sequence to the pool, so Setup has to run before it is used again.
 */
#include "tweening/sequences/tween_sequence.h"


#include "engine/exceptions.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/tweening_util.h"

namespace corvane::Tweening::Runtime {

// Stable storage: slabs that are never freed, the most recently released sequence reused
// first (its lists keep their capacity).
struct TweenSequencePool {
  static constexpr std::size_t SLAB_SIZE = 32;
  std::vector<TweenSequence*> free;

  static TweenSequencePool& Get() {
    // Allocated once and not deleted, so a sequence disposed during static destruction still finds
    // its pool.
    static TweenSequencePool* pool = new TweenSequencePool();
    return *pool;
  }
  TweenSequence* Take() {
    if (free.empty()) {
      TweenSequence* slab = new TweenSequence[SLAB_SIZE];
      // Filled from the back because Take pops from the back: a new slab is handed out as element
      // 0, 1, 2 and so on up to 31.
      for (std::size_t i = SLAB_SIZE; i-- > 0;) free.push_back(slab + i);
    }
    TweenSequence* s = free.back();
    free.pop_back();
    return s;
  }
};

TweenSequenceHandle TweenSequence::Create(SequenceMode mode) {
  TweenSequence* s = TweenSequencePool::Get().Take();
  s->Setup(mode);
  return TweenSequenceHandle(s);
}

TweenSequenceHandle TweenSequence::Create(const std::vector<TweenHandle*>& tweens, SequenceMode mode) {
  TweenSequenceHandle handle = Create(mode);
  TweenSequence& s = *handle.GetValue();
  for (TweenHandle* h : tweens) {
    Tween* t = h ? h->GetValue() : nullptr;
    if (!t) throw engine::NullReferenceException("TweenSequence.Create: a handle has no tween.");
    s.Join(*t);
  }
  return handle;
}

void TweenSequence::Setup(SequenceMode mode) {
  BeginUse();
  _disposed = false;
  _pushed = false;
  _stopped = false;
  _paused = false;
  _isCompleted = false;
  _mode = mode;
  _tweens.clear();
  _currentTweenIndex = -1;
  _longestTweenIndex = -1;
  _started = false;
}

void TweenSequence::Join(Tween& tween) {
  if (tween.Pushed() || tween.Adopted())
    throw engine::InvalidOperationException("Cannot add a Tween to a TweenSequence: it is already pushed or in a sequence.");
  tween.Adopt();
  _tweens.push_back(&tween);
  // The new member has to be in the list already, since EvaluateLongest looks it up by index.
  EvaluateLongest(_tweens.size() - 1);
}

void TweenSequence::Append(TweenHandle& handle) {
  if (_pushed) {
    TweeningUtil::Log("Cannot Append Tween if TweenSequence already pushed.", engine::LogType::Error);
    return;
  }
  Tween* t = handle.GetValue();
  if (!t) throw engine::NullReferenceException("TweenSequence.Append: the handle has no tween.");
  Join(*t);
  // Join has made the sequence the owner, so an owning handle gives up its claim; otherwise both
  // would release the tween.
  if (handle.strongReferenceExist()) handle.DisposeStrongReference();
}

// The strict comparison keeps the earlier member on a tie: durations 2, 5, 5 give index 1. A
// member is measured only as it joins, so a later change to its duration does not move the index.
void TweenSequence::EvaluateLongest(std::size_t index) {
  if (_longestTweenIndex < 0 ||
      _tweens[index]->MaxDuration() > _tweens[static_cast<std::size_t>(_longestTweenIndex)]->MaxDuration())
    _longestTweenIndex = static_cast<std::int32_t>(index);
}

void TweenSequence::RefreshCompleted() {
  // A callback may have disposed the sequence and emptied the list, and back() on an empty vector
  // is undefined.
  if (_tweens.empty()) {
    _isCompleted = false;
    return;
  }
  const Tween* decisive =
      _mode == SequenceMode::Parallel ? _tweens[static_cast<std::size_t>(_longestTweenIndex)] : _tweens.back();
  _isCompleted = decisive->IsCompleted();
}

void TweenSequence::Update(float scaledDelta, float unscaledDelta) {
  if (!_started) {
    _started = true;
    _startedEvent.Invoke([this](const TweenDelegates::StartCallback& c) { c(*this); });
  }
  bool finished = false;
  if (_mode == SequenceMode::Parallel) {
    for (std::size_t i = 0; i < _tweens.size(); ++i)
      if (!_tweens[i]->Stopped()) _tweens[i]->Update(scaledDelta, unscaledDelta);
    finished = _tweens[static_cast<std::size_t>(_longestTweenIndex)]->Stopped();
  } else {
    Tween* current = _tweens[static_cast<std::size_t>(_currentTweenIndex)];
    current->Update(scaledDelta, unscaledDelta);
    // The next member gets its first step in the following Update; what is left of this delta is
    // not passed on to it.
    if (current->Stopped()) {
      if (static_cast<std::size_t>(_currentTweenIndex) + 1 < _tweens.size())
        ++_currentTweenIndex;
      else
        finished = true;
    }
  }
  _updated.Invoke([this](const UpdateEntry& e) {
    if (e.index() == 0)
      std::get<0>(e)(*this);
    else
      std::get<1>(e)();
  });
  // Comes after the Updated callbacks, so listeners get the last update before Completed. In
  // Parallel mode it also ends members that still run when the longest stops.
  if (finished) Stop(true);
  RefreshCompleted();
}

void TweenSequence::SetPause(bool isPaused) {
  if (_paused == isPaused) return;
  _paused = isPaused;
  _pauseChanged.Invoke([this, isPaused](const TweenDelegates::PauseStateChangedCallback& c) { c(*this, isPaused); });
}

void TweenSequence::Stop(bool invokeCallbacks) {
  if (_stopped) return;
  // Set before any callback runs, so a callback that calls Stop again returns at once and
  // Completed is not raised twice.
  _stopped = true;
  for (Tween* t : _tweens)
    if (!t->Stopped()) t->Stop(invokeCallbacks);
  if (invokeCallbacks)
    _completed.Invoke([this](const CompleteEntry& e) {
      if (e.index() == 0)
        std::get<0>(e)(*this);
      else
        std::get<1>(e)();
    });
}

void TweenSequence::ResetValues() {
  for (Tween* t : _tweens) t->ResetValues();
}

void TweenSequence::Complete() {
  for (Tween* t : _tweens) t->Complete();
}

void TweenSequence::Push(UpdateType updateType) {
  if (_pushed) throw engine::InvalidOperationException("TweenSequence already pushed.");
  if (_tweens.empty()) throw engine::InvalidOperationException("TweenSequence cannot start without tweens!");
  _currentTweenIndex = 0;
  // Marks the members without giving them to an engine; from here on Tween::AddModule and
  // Tween::Push refuse them.
  for (Tween* t : _tweens) t->_pushed = true;
  const bool taken = TweenEngines::GetEngine(updateType).Push(*this);
  _pushed = true;
  if (taken) Adopt();
}

void TweenSequence::Dispose() {
  if (_disposed) {
    engine::Log::Error("TweenSequence.Dispose() called multiple times");
    return;
  }
  _disposed = true;
  for (Tween* t : _tweens) t->Dispose();
  _tweens.clear();
  _startedEvent.Clear();
  _updated.Clear();
  _pauseChanged.Clear();
  _completed.Clear();
  EndUse();
  // Last step: from here Take may hand this object out again.
  TweenSequencePool::Get().free.push_back(this);
}

}  // namespace corvane::Tweening::Runtime
