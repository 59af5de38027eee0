// The prepared form of an authored tween: its module templates, each with the blackboard
// bindings of its type resolved once. CreateTween then only copies values: pooled copies of the
// templates receive the blackboard's current values and join a new tween.
#pragma once

#include <memory>
#include <vector>

#include "tweening/authoring/blackboard.h"
#include "tweening/authoring/inline_tween.h"
#include "tweening/authoring/tween_object.h"
#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {

class TweenModulesCache {
 public:
  struct ModuleUsage {
    // A copy of the template, taken when the cache is built: later edits of the authored
    // templates are not seen, and the cache never points into data that may change.
    std::shared_ptr<const ITweenModule> module;
    std::vector<Blackboard::BlackboardUsage> blackboardUsages;
  };

  TweenModulesCache() = default;
  // No usages when tweenObject is missing.
  explicit TweenModulesCache(const TweenObject* tweenObject);
  explicit TweenModulesCache(const InlineTween& inlineTween);
  // One cache per entry, in order (missing objects give empty caches).
  static std::vector<TweenModulesCache> FromSequence(const std::vector<engine::Ref<TweenObject>>& tweenObjects);
  static std::vector<TweenModulesCache> FromSequence(const std::vector<InlineTween>& inlineTweens);

  // A new tween, not yet pushed, with a bound pooled copy of every template.
  TweenHandle CreateTween(const BaseTweenData& data, const Blackboard& blackboard) const;

  const std::vector<ModuleUsage>& Usages() const { return _usages; }

 private:
  void Init(const InlineTween& inlineTween);
  std::vector<ModuleUsage> _usages;
};

}  // namespace corvane::Tweening::Runtime
