// The handle family of tweens and sequences. ITweenHandle<> is the interface; ITweenHandle<T>
// (T a Tween or a sequence) implements it on a Handle<T>: each "IfAlive" operation does
// nothing once the target is gone, and Push hands the target to its engine and releases the
// owning reference.
#pragma once

#include "engine/exceptions.h"
#include "tweening/handle.h"
#include "tweening/i_tween.h"
#include "tweening/tween_delegates.h"
#include "tweening/update_type.h"

namespace corvane::Tweening::Runtime {

template <class T = void>
class ITweenHandle;

template <>
class ITweenHandle<void> {
 public:
  virtual ~ITweenHandle() = default;
  virtual void StopIfAlive(bool invokeCallbacks) = 0;
  virtual void SetPauseIfAlive(bool isPaused) = 0;
  virtual void ResetValuesIfAlive() = 0;
  virtual void CompleteIfAlive() = 0;
  virtual void Push(UpdateType updateType) = 0;
  virtual void AddOnStartIfAlive(TweenDelegates::StartCallback startCallback) = 0;
  virtual void AddOnCompleteIfAlive(TweenDelegates::CompleteCallback completeCallback) = 0;
  virtual void AddOnUpdateIfAlive(TweenDelegates::UpdateCallback updateCallback) = 0;
  // The target, or null once it is gone.
  virtual ITween* Value() const = 0;
  virtual bool IsAlive() const = 0;
};

template <class T>
class ITweenHandle : public Handle<T>, public ITweenHandle<void> {
 public:
  ITweenHandle() = default;
  explicit ITweenHandle(T* target) : Handle<T>(target) {}
  using Handle<T>::GetValue;

  void StopIfAlive(bool invokeCallbacks) override {
    if (T* t = GetValue()) t->Stop(invokeCallbacks);
  }
  void SetPauseIfAlive(bool isPaused) override {
    if (T* t = GetValue()) t->SetPause(isPaused);
  }
  void ResetValuesIfAlive() override {
    if (T* t = GetValue()) t->ResetValues();
  }
  void CompleteIfAlive() override {
    if (T* t = GetValue()) t->Complete();
  }
  void Push(UpdateType updateType) override {
    Target().Push(updateType);
    this->DisposeStrongReference();
  }
  void AddOnStartIfAlive(TweenDelegates::StartCallback startCallback) override {
    if (T* t = GetValue()) t->AddStarted(std::move(startCallback));
  }
  void AddOnCompleteIfAlive(TweenDelegates::CompleteCallback completeCallback) override {
    if (T* t = GetValue()) t->AddCompleted(std::move(completeCallback));
  }
  void AddOnUpdateIfAlive(TweenDelegates::UpdateCallback updateCallback) override {
    if (T* t = GetValue()) t->AddUpdated(std::move(updateCallback));
  }
  ITween* Value() const override { return GetValue(); }
  bool IsAlive() const override { return GetValue() != nullptr; }

 protected:
  // The target for operations that need one: a handle without a (living) target is an error
  // of the caller.
  T& Target() const {
    T* t = GetValue();
    if (!t) throw engine::NullReferenceException("The handle has no tween: it is empty or its tween is gone.");
    return *t;
  }
};

}  // namespace corvane::Tweening::Runtime
