// TweenRunner: runs one authored tween, from a tween data asset (optionally with the runner's
// own settings) or from its own inline tween.
#pragma once

#include <vector>

#include "tweening/authoring/tween_modules_cache.h"
#include "tweening/authoring/tween_object.h"
#include "tweening/authoring/tween_runner_base.h"
#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {

class TweenRunner : public TweenRunnerBase {
 public:
  enum class TweenSourceType : std::int32_t { TweenObject = 0, InlineTween = 1 };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    TweenRunnerBase::DeclareFields(f);
    f.Add("_tweenSource", &TweenRunner::_tweenSource);
    f.Add("_tweenObject", &TweenRunner::_tweenObject);
    f.Add("_inlineTween", &TweenRunner::_inlineTween);
    f.Add("_overrideBaseData", &TweenRunner::_overrideBaseData);
    f.Add("_baseData", &TweenRunner::_baseData);
    f.Add("_newLoopCallback", &TweenRunner::_newLoopCallback);
  }

  // A new tween from the description and the blackboard, not pushed. Throws an out-of-range
  // error for a source outside TweenSourceType, a null-reference error when the tween object is
  // missing.
  TweenHandle ConstructTween();

  TweenSourceType SourceType() const { return _tweenSource; }
  void SetSourceType(TweenSourceType source) { _tweenSource = source; }
  TweenObject* GetTweenObject() const { return _tweenObject.Get(); }
  void SetTweenObject(TweenObject* tweenObject) { _tweenObject = tweenObject; }
  InlineTween& GetInlineTween() { return _inlineTween; }
  bool OverrideBaseData() const { return _overrideBaseData; }
  void SetOverrideBaseData(bool overrideBaseData) { _overrideBaseData = overrideBaseData; }
  BaseTweenData& OverridedBaseData() { return _baseData; }
  TweenCallback& TweenNewLoopStarted() { return _newLoopCallback; }
  const TweenHandle& Handle() const { return _tweenHandle; }

 protected:
  void Init() override;
  ITweenHandle<>& GetHandle() override { return _tweenHandle; }
  void Run_Internal() override;
  void UnsubscribeAlive() override;

 private:
  void OnTweenNewLoop(ITween& tween) { _newLoopCallback.Invoke(tween); }

  TweenSourceType _tweenSource = TweenSourceType::TweenObject;
  engine::Ref<TweenObject> _tweenObject;
  InlineTween _inlineTween = InlineTween::Default();
  bool _overrideBaseData = false;
  BaseTweenData _baseData = BaseTweenData::Default();
  TweenCallback _newLoopCallback;
  TweenHandle _tweenHandle;
  TweenModulesCache _tweenModulesCache;
  std::vector<TweenHandle> _subscribed;
};

}  // namespace corvane::Tweening::Runtime
