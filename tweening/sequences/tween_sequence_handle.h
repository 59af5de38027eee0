// The handle of a tween sequence (the handle family of tween_handle.h): owns the sequence
// until it is pushed, refers to it afterwards.
#pragma once

#include "tweening/i_tween_handle.h"
#include "tweening/tween_handle.h"

namespace corvane::Tweening::Runtime {

// Declared ahead because this header and tween_sequence.h include each other. The class needs only
// the name; the inline bodies below come after that include, where the sequence is complete.
class TweenSequence;

class TweenSequenceHandle : public ITweenHandle<TweenSequence> {
 public:
  TweenSequenceHandle() = default;
  explicit TweenSequenceHandle(TweenSequence* sequence) : ITweenHandle<TweenSequence>(sequence) {}

  static TweenSequenceHandle Empty() { return TweenSequenceHandle(); }

  TweenSequenceHandle& Append(TweenHandle& tweenReference);
  // (ITween&) or nothing.
  template <class F>
  TweenSequenceHandle& AddOnUpdate(F&& updateCallback);
  template <class F>
  TweenSequenceHandle& AddOnComplete(F&& completeCallback);
};

}  // namespace corvane::Tweening::Runtime

#include "tweening/sequences/tween_sequence.h"

namespace corvane::Tweening::Runtime {

// Returns this same handle so that calls can be chained.
inline TweenSequenceHandle& TweenSequenceHandle::Append(TweenHandle& tweenReference) {
  Target().Append(tweenReference);
  return *this;
}

template <class F>
TweenSequenceHandle& TweenSequenceHandle::AddOnUpdate(F&& updateCallback) {
  // Tests the stored copy of the callable, called as an lvalue. One that accepts an ITween& gets
  // the sequence, including a generic one that would also run without arguments. The branch not
  // chosen is discarded at compile time, so it need not fit the callable.
  if constexpr (std::is_invocable_v<std::decay_t<F>&, ITween&>)
    Target().AddUpdated(TweenDelegates::UpdateCallback(std::forward<F>(updateCallback)));
  else
    Target().AddUpdated(TweenDelegates::EmptyUpdateCallback(std::forward<F>(updateCallback)));
  return *this;
}

template <class F>
TweenSequenceHandle& TweenSequenceHandle::AddOnComplete(F&& completeCallback) {
  // Chosen by the same test as in AddOnUpdate.
  if constexpr (std::is_invocable_v<std::decay_t<F>&, ITween&>)
    Target().AddCompleted(TweenDelegates::CompleteCallback(std::forward<F>(completeCallback)));
  else
    Target().AddCompleted(TweenDelegates::EmptyCompleteCallback(std::forward<F>(completeCallback)));
  return *this;
}

}  // namespace corvane::Tweening::Runtime
