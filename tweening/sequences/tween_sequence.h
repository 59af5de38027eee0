// TweenSequence: tweens run one after another (Sequential) or side by side (Parallel), pushed
// and advanced like a single tween. The sequence owns its members from the moment they join;
// they are never registered with an engine themselves: the sequence steps them.
//
// Decisions:
// - Sequences live in a pool with stable storage like tweens (handles read empty once a
//   sequence is released, Dispose never frees memory).
// - A tween can join only one owner: appending a tween that is pushed or already belongs to
//   a sequence is refused with an error, and a member cannot be pushed on its own.
// - A sequence is finished by its members, never by its own time; its engine removes it when
//   IsCompleted (the longest member's in Parallel mode, the last member's in Sequential
//   mode) holds after a step, or when it is stopped.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "tweening/callback_list.h"
#include "tweening/i_tween.h"
#include "tweening/sequences/sequence_mode.h"
#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {

class TweenSequenceHandle;

class TweenSequence final : public ITween {
 public:
  static constexpr SequenceMode SEQUENCE_MODE = SequenceMode::Sequential;

  using UpdateEntry = std::variant<TweenDelegates::UpdateCallback, TweenDelegates::EmptyUpdateCallback>;
  using CompleteEntry = std::variant<TweenDelegates::CompleteCallback, TweenDelegates::EmptyCompleteCallback>;

  // The handles' tweens in order; the handles keep their references (owning ones included,
  // but the sequence now decides when the tweens are released).
  static TweenSequenceHandle Create(const std::vector<TweenHandle*>& tweens, SequenceMode mode);
  template <class... H>
  static TweenSequenceHandle Create(SequenceMode mode, H&... tweens);
  static TweenSequenceHandle Create(SequenceMode mode = SEQUENCE_MODE);

  // Before the push only: the handle's tween joins the sequence, which takes over its
  // lifetime (the handle still refers to it).
  void Append(TweenHandle& handle);

  SequenceMode Mode() const { return _mode; }
  const std::vector<Tween*>& Tweens() const { return _tweens; }
  std::int32_t CurrentTweenIndex() const { return _currentTweenIndex; }
  std::int32_t LongestTweenIndex() const { return _longestTweenIndex; }

  void AddStarted(TweenDelegates::StartCallback callback) override { _startedEvent.Add(std::move(callback)); }
  bool RemoveStarted(const TweenDelegates::StartCallback& callback) override { return _startedEvent.Remove(callback); }
  void AddCompleted(TweenDelegates::CompleteCallback callback) override {
    _completed.Add(CompleteEntry(std::in_place_index<0>, std::move(callback)));
  }
  void AddCompleted(TweenDelegates::EmptyCompleteCallback callback) {
    _completed.Add(CompleteEntry(std::in_place_index<1>, std::move(callback)));
  }
  bool RemoveCompleted(const TweenDelegates::CompleteCallback& callback) override {
    return _completed.Remove(CompleteEntry(std::in_place_index<0>, callback));
  }
  void AddUpdated(TweenDelegates::UpdateCallback callback) override {
    _updated.Add(UpdateEntry(std::in_place_index<0>, std::move(callback)));
  }
  void AddUpdated(TweenDelegates::EmptyUpdateCallback callback) {
    _updated.Add(UpdateEntry(std::in_place_index<1>, std::move(callback)));
  }
  bool RemoveUpdated(const TweenDelegates::UpdateCallback& callback) override {
    return _updated.Remove(UpdateEntry(std::in_place_index<0>, callback));
  }
  void AddPauseChanged(TweenDelegates::PauseStateChangedCallback callback) { _pauseChanged.Add(std::move(callback)); }
  bool RemovePauseChanged(const TweenDelegates::PauseStateChangedCallback& callback) {
    return _pauseChanged.Remove(callback);
  }

  // ITween.
  void Update(float scaledDelta, float unscaledDelta) override;
  void SetPause(bool isPaused) override;
  void Stop(bool invokeCallbacks) override;
  void ResetValues() override;
  void Complete() override;
  // Throws "TweenSequence already pushed." and "TweenSequence cannot start without tweens!".
  void Push(UpdateType updateType) override;
  void Dispose() override;

 private:
  friend struct TweenSequencePool;
  TweenSequence() = default;
  ~TweenSequence() = default;
  void Setup(SequenceMode mode);
  void Join(Tween& tween);
  void EvaluateLongest(std::size_t index);
  void RefreshCompleted();
  void ReleaseUnowned() override { Dispose(); }

  SequenceMode _mode = SEQUENCE_MODE;
  std::vector<Tween*> _tweens;
  std::int32_t _currentTweenIndex = -1;
  std::int32_t _longestTweenIndex = -1;
  bool _started = false;
  bool _disposed = true;
  CallbackList<TweenDelegates::StartCallback> _startedEvent;
  CallbackList<UpdateEntry> _updated;
  CallbackList<TweenDelegates::PauseStateChangedCallback> _pauseChanged;
  CallbackList<CompleteEntry> _completed;
};

}  // namespace corvane::Tweening::Runtime

#include "tweening/sequences/tween_sequence_handle.h"

namespace corvane::Tweening::Runtime {

template <class... H>
TweenSequenceHandle TweenSequence::Create(SequenceMode mode, H&... tweens) {
  return Create(std::vector<TweenHandle*>{&tweens...}, mode);
}

}  // namespace corvane::Tweening::Runtime
