// Data assets of authored tweens: one inline tween (TweenObject), or several with a sequence
// mode (TweenSequenceObject). Runners refer to them by asset id, so several runners can share
// one description and animate their own targets through their blackboards.
#pragma once

#include <vector>

#include "engine/asset.h"
#include "engine/fields.h"
#include "tweening/authoring/inline_tween.h"
#include "tweening/sequences/sequence_mode.h"

namespace corvane::Tweening::Runtime {

class TweenObject : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_inlineTween", &TweenObject::_inlineTween);
  }
  const InlineTween& GetInlineTween() const { return _inlineTween; }
  InlineTween& GetInlineTween() { return _inlineTween; }

 private:
  InlineTween _inlineTween = InlineTween::Default();
};

class TweenSequenceObject : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_sequenceMode", &TweenSequenceObject::_sequenceMode);
    f.Add("_inlineTweens", &TweenSequenceObject::_inlineTweens);
  }
  SequenceMode GetSequenceMode() const { return _sequenceMode; }
  const std::vector<InlineTween>& InlineTweens() const { return _inlineTweens; }
  std::vector<InlineTween>& InlineTweens() { return _inlineTweens; }

 private:
  SequenceMode _sequenceMode = SequenceMode::Sequential;
  std::vector<InlineTween> _inlineTweens = InlineTween::DefaultArray();
};

}  // namespace corvane::Tweening::Runtime
