/*
 * Builds one sequence from several entries, taken from a list of assets, a sequence asset or
 * inline tweens. Init makes the module caches, and ConstructTween pairs entries with caches by
 * position, so the two lists have to stay in step. Run_Internal subscribes to the sequence as a
 * whole, pushes it and tracks the handle for later unsubscribing.
 */
#include "tweening/authoring/tween_sequence_runner.h"

#include <fmt/format.h>

#include "engine/exceptions.h"
#include "engine/type_registration.h"

namespace corvane::Tweening::Runtime {

ENGINE_REGISTER_TYPE(TweenSequenceRunner, "TweenSequenceRunner");

const TweenSequenceObject& TweenSequenceRunner::SequenceObject() const {
  const TweenSequenceObject* o = _tweenSequenceObject.Get();
  if (!o)
    throw engine::NullReferenceException(fmt::format("TweenSequenceRunner on \"{0}\" has no sequence object.",
                                                     GetGameObject() ? GetGameObject()->Name() : ""));
  return *o;
}

void TweenSequenceRunner::Init() {
  MarkInitialized();
  switch (_tweenSourceType) {
    case TweenSourceType::InlineTween: _tweenModuelsCache = TweenModulesCache::FromSequence(_inlineTweens); break;
    case TweenSourceType::SequenceObject:
      // A missing asset leaves no caches instead of failing in Init; the error comes from
      // SequenceObject when a tween is built.
      _tweenModuelsCache = _tweenSequenceObject ? TweenModulesCache::FromSequence(_tweenSequenceObject->InlineTweens())
                                                : std::vector<TweenModulesCache>();
      break;
    case TweenSourceType::TweenObjects: _tweenModuelsCache = TweenModulesCache::FromSequence(_tweenObjects); break;
  }
}

TweenSequenceHandle TweenSequenceRunner::ConstructTween() {
  auto build = [this](TweenSequenceHandle sequence, const std::vector<const InlineTween*>& definitions) {
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      const InlineTween* d = definitions[i];
      // Disabled entries are skipped without closing the gap in i: with three entries and the
      // second disabled, caches 0 and 2 are used.
      if (!d->EnabledInSequence()) continue;
      // Entries can be added after Init, and their index would then read past the end of the
      // caches.
      if (i >= _tweenModuelsCache.size())
        throw engine::InvalidOperationException("TweenSequenceRunner: the entries changed after Init; call ForceInit.");
      TweenHandle tween = _tweenModuelsCache[i].CreateTween(d->BaseData(), _blackboard);
      sequence.Append(tween);
    }
    return sequence;
  };
  // The pointers refer into the given vector, so they hold only as long as it is not resized.
  auto pointers = [](const std::vector<InlineTween>& tweens) {
    std::vector<const InlineTween*> out;
    out.reserve(tweens.size());
    for (const InlineTween& t : tweens) out.push_back(&t);
    return out;
  };
  switch (_tweenSourceType) {
    case TweenSourceType::InlineTween: return build(TweenSequence::Create(_sequenceMode), pointers(_inlineTweens));
    case TweenSourceType::SequenceObject: {
      const TweenSequenceObject& o = SequenceObject();
      // The asset brings its own mode; the runner's _sequenceMode applies to the other two
      // sources.
      return build(TweenSequence::Create(o.GetSequenceMode()), pointers(o.InlineTweens()));
    }
    case TweenSourceType::TweenObjects: {
      std::vector<const InlineTween*> definitions;
      // References are resolved before the sequence is created, so a missing asset throws with no
      // sequence begun.
      for (std::size_t i = 0; i < _tweenObjects.size(); ++i) {
        const TweenObject* o = _tweenObjects[i].Get();
        if (!o)
          throw engine::NullReferenceException(
              fmt::format("TweenSequenceRunner on \"{0}\": tween object {1} is missing.",
                          GetGameObject() ? GetGameObject()->Name() : "", i));
        definitions.push_back(&o->GetInlineTween());
      }
      return build(TweenSequence::Create(_sequenceMode), definitions);
    }
  }
  throw engine::ArgumentOutOfRangeException(
      fmt::format("_tweenSourceType: {0} is not a TweenSourceType.", static_cast<int>(_tweenSourceType)));
}

void TweenSequenceRunner::Run_Internal() {
  _tweenSequenceHandle = ConstructTween();
  Subscribe(*_tweenSequenceHandle.GetValue());
  _tweenSequenceHandle.Push(_updateType);
  if (ITween* alive = _tweenSequenceHandle.Value()) {
    Track(_subscribed, _tweenSequenceHandle);
    _playCallback.Invoke(*alive);
  }
}

}  // namespace corvane::Tweening::Runtime
