// TweenSequenceRunner: runs several authored tweens as one sequence, from tween data assets,
// a sequence data asset or its own inline tweens. Entries disabled in the sequence are
// skipped; every entry keeps its cache, so entries and caches stay aligned.
#pragma once

#include <vector>

#include "tweening/authoring/tween_modules_cache.h"
#include "tweening/authoring/tween_object.h"
#include "tweening/authoring/tween_runner_base.h"
#include "tweening/sequences/tween_sequence.h"

namespace corvane::Tweening::Runtime {

class TweenSequenceRunner : public TweenRunnerBase {
 public:
  enum class TweenSourceType : std::int32_t { TweenObjects = 0, SequenceObject = 1, InlineTween = 2 };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    TweenRunnerBase::DeclareFields(f);
    f.Add("_tweenSourceType", &TweenSequenceRunner::_tweenSourceType);
    f.Add("_tweenSequenceObject", &TweenSequenceRunner::_tweenSequenceObject);
    f.Add("_tweenObjects", &TweenSequenceRunner::_tweenObjects);
    f.Add("_inlineTweens", &TweenSequenceRunner::_inlineTweens);
    f.Add("_sequenceMode", &TweenSequenceRunner::_sequenceMode);
  }

  // A new sequence of the enabled entries, not pushed. Throws an out-of-range error for a
  // source outside TweenSourceType, a null-reference error for a missing asset.
  TweenSequenceHandle ConstructTween();

  TweenSourceType SourceType() const { return _tweenSourceType; }
  void SetSourceType(TweenSourceType source) { _tweenSourceType = source; }
  void SetSequenceObject(TweenSequenceObject* sequenceObject) { _tweenSequenceObject = sequenceObject; }
  std::vector<engine::Ref<TweenObject>>& TweenObjects() { return _tweenObjects; }
  std::vector<InlineTween>& InlineTweens() { return _inlineTweens; }
  SequenceMode GetSequenceMode() const { return _sequenceMode; }
  void SetSequenceMode(SequenceMode mode) { _sequenceMode = mode; }
  const TweenSequenceHandle& Handle() const { return _tweenSequenceHandle; }
  const std::vector<TweenModulesCache>& Caches() const { return _tweenModuelsCache; }

 protected:
  void Init() override;
  ITweenHandle<>& GetHandle() override { return _tweenSequenceHandle; }
  void Run_Internal() override;
  void UnsubscribeAlive() override { UnsubscribeAll(_subscribed); }

 private:
  const TweenSequenceObject& SequenceObject() const;

  TweenSourceType _tweenSourceType = TweenSourceType::TweenObjects;
  engine::Ref<TweenSequenceObject> _tweenSequenceObject;
  std::vector<engine::Ref<TweenObject>> _tweenObjects;
  std::vector<InlineTween> _inlineTweens = InlineTween::DefaultArray();
  SequenceMode _sequenceMode = SequenceMode::Parallel;
  TweenSequenceHandle _tweenSequenceHandle;
  std::vector<TweenModulesCache> _tweenModuelsCache;
  std::vector<TweenSequenceHandle> _subscribed;
};

}  // namespace corvane::Tweening::Runtime
