/*
 * Builds a tween from a shared asset or from the runner's own inline description and plays it.
 * Init fills the module cache that ConstructTween reads, so a changed source needs a new Init.
 * Each run remembers its handle, so that destruction can detach the callbacks.
 */
#include "tweening/authoring/tween_runner.h"

#include <fmt/format.h>

#include "engine/exceptions.h"
#include "engine/type_registration.h"

namespace corvane::Tweening::Runtime {

ENGINE_REGISTER_TYPE(TweenRunner, "TweenRunner");

void TweenRunner::Init() {
  MarkInitialized();
  if (_tweenSource == TweenSourceType::TweenObject)
    _tweenModulesCache = TweenModulesCache(_tweenObject.Get());
  else if (_tweenSource == TweenSourceType::InlineTween)
    _tweenModulesCache = TweenModulesCache(_inlineTween);
}

TweenHandle TweenRunner::ConstructTween() {
  switch (_tweenSource) {
    case TweenSourceType::InlineTween: return _tweenModulesCache.CreateTween(_inlineTween.BaseData(), _blackboard);
    case TweenSourceType::TweenObject: {
      // The runner's own settings replace the asset's here, while the modules still come from the
      // cache.
      if (_overrideBaseData) return _tweenModulesCache.CreateTween(_baseData, _blackboard);
      const TweenObject* o = _tweenObject.Get();
      if (!o)
        throw engine::NullReferenceException(
            fmt::format("TweenRunner on \"{0}\" has no tween object.", GetGameObject() ? GetGameObject()->Name() : ""));
      return _tweenModulesCache.CreateTween(o->GetInlineTween().BaseData(), _blackboard);
    }
  }
  throw engine::ArgumentOutOfRangeException(
      fmt::format("_tweenSource: {0} is not a TweenSourceType.", static_cast<int>(_tweenSource)));
}

void TweenRunner::Run_Internal() {
  _tweenHandle = ConstructTween();
  Tween& tween = *_tweenHandle.GetValue();
  // Subscribing comes before the push so that a notification raised during it is not missed.
  Subscribe(tween);
  tween.AddNewLoopStarted(TweenDelegates::NewLoopCallback::Bind<&TweenRunner::OnTweenNewLoop>(this));
  _tweenHandle.Push(_updateType);
  // A tween that is no longer alive after the push is neither tracked nor announced as played.
  if (ITween* alive = _tweenHandle.Value()) {
    Track(_subscribed, _tweenHandle);
    _playCallback.Invoke(*alive);
  }
}

void TweenRunner::UnsubscribeAlive() {
  // Goes first because UnsubscribeAll empties the list.
  for (TweenHandle& h : _subscribed)
    if (Tween* t = h.GetValue()) t->RemoveNewLoopStarted(TweenDelegates::NewLoopCallback::Bind<&TweenRunner::OnTweenNewLoop>(this));
  UnsubscribeAll(_subscribed);
}

}  // namespace corvane::Tweening::Runtime
