// A scope that builds a tween and pushes it when the scope ends:
//
//   TweenHandle tween;
//   {
//     TweenConstructor scope(0.3f, tween, UpdateType::Segmented);
//     tween.AddOnUpdate(...);
//   }  // pushed here
//
// A failure of the push at the end of the scope is logged (a destructor does not throw).
#pragma once

#include "engine/log.h"
#include "tweening/base_tween_data.h"
#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {

class TweenConstructor {
 public:
  TweenConstructor(const BaseTweenData& data, TweenHandle& tween, UpdateType updateType = UpdateType::Update)
      : _tweenHandle(Tween::Create(data)), _typeUpdate(updateType) {
    tween = _tweenHandle;
  }
  TweenConstructor(float duration, TweenHandle& tween, UpdateType updateType = UpdateType::Update)
      : _tweenHandle(Tween::Create(duration)), _typeUpdate(updateType) {
    tween = _tweenHandle;
  }
  TweenConstructor(float duration, float delay, TweenHandle& tween, UpdateType updateType = UpdateType::Update)
      : _tweenHandle(Tween::Create(duration, delay)), _typeUpdate(updateType) {
    tween = _tweenHandle;
  }
  // Takes a given tween.
  TweenConstructor(UpdateType updateType, const TweenHandle& in, TweenHandle& out)
      : _tweenHandle(in), _typeUpdate(updateType) {
    out = _tweenHandle;
  }
  TweenConstructor(const TweenConstructor&) = delete;
  TweenConstructor& operator=(const TweenConstructor&) = delete;

  ~TweenConstructor() {
    try {
      _tweenHandle.Push(_typeUpdate);
    } catch (const std::exception& e) {
      engine::Log::Exception(e);
    }
  }

 private:
  TweenHandle _tweenHandle;
  UpdateType _typeUpdate;
};

}  // namespace corvane::Tweening::Runtime
