// The contract of everything an engine advances (tweens and tween sequences). The flags are
// plain fields read without a virtual call, since engines read them for every tween of every
// step: an implementation keeps _isCompleted up to date whenever its condition changes (a
// sequence at the end of each of its steps), but for a hot tween (hot_tween.h) whose end its
// engine made without writing it yet, which its entry's key says. IsTween lets the engines
// step plain tweens through Tween::Step, inlined, instead of the virtual Update.
#pragma once

#include "tweening/handle_target.h"
#include "tweening/hot_tween.h"
#include "tweening/pool_numbers.h"
#include "tweening/tween_delegates.h"
#include "tweening/update_type.h"

namespace corvane::Tweening::Runtime {

class ITween : public HandleTarget {
 public:
  virtual void AddStarted(TweenDelegates::StartCallback callback) = 0;
  virtual bool RemoveStarted(const TweenDelegates::StartCallback& callback) = 0;
  virtual void AddCompleted(TweenDelegates::CompleteCallback callback) = 0;
  virtual bool RemoveCompleted(const TweenDelegates::CompleteCallback& callback) = 0;
  virtual void AddUpdated(TweenDelegates::UpdateCallback callback) = 0;
  virtual bool RemoveUpdated(const TweenDelegates::UpdateCallback& callback) = 0;

  bool Pushed() const { return _pushed; }
  bool Stopped() const { return _stopped || (_hotPlaces && HotKey() == HotArrays::ENDED); }
  bool Paused() const { return _paused; }
  bool IsCompleted() const { return _isCompleted || (_hotPlaces && HotArrays::EndMade(HotKey())); }
  // A plain Tween (engines call it directly, without a virtual call).
  bool IsTween() const { return _isTween; }

  // Advances by the elapsed time of this step, in seconds.
  virtual void Update(float scaledDelta, float unscaledDelta) = 0;
  virtual void SetPause(bool isPaused) = 0;
  virtual void Stop(bool invokeCallbacks) = 0;
  virtual void ResetValues() = 0;
  virtual void Complete() = 0;
  // Hands the object to the engine of updateType.
  virtual void Push(UpdateType updateType) = 0;

  // Releases the object's resources and returns its storage to its pool.
  virtual void Dispose() = 0;

 protected:
  ITween() = default;
  ~ITween() = default;

  bool _pushed = false;
  bool _stopped = false;
  bool _paused = false;
  bool _isCompleted = false;
  bool _isTween = false;
  // While a plain tween is hot: its engine's arrays. The index of its entry there, which its
  // engine keeps up to date while entries move, is kept by the pool under the tween's number
  // (PoolNumbers::HotEntryOf).
  const HotArrays* _hotPlaces = nullptr;
  std::uint32_t _poolNumber = 0;  // a plain tween's number in the pool (TweenPool::At), set by the pool
  const HotArrays::Entry& HotEntry() const { return _hotPlaces->entries[PoolNumbers::HotEntryOf(_poolNumber)]; }
  HotArrays::Key HotKey() const { return HotEntry().key; }
};

}  // namespace corvane::Tweening::Runtime
