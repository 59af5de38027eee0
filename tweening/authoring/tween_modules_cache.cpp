/*
 * Turns an authored tween into private module copies with their bindings resolved up front, then
 * builds new tweens from them on request. Init does the name lookups; CreateTween can then run
 * many times, reading the blackboard afresh each time and leaving the cached templates untouched.
 */
#include "tweening/authoring/tween_modules_cache.h"

namespace corvane::Tweening::Runtime {

TweenModulesCache::TweenModulesCache(const TweenObject* tweenObject) {
  // A missing or destroyed object leaves no usages but still yields a cache, so FromSequence
  // results keep the indices of their input.
  if (tweenObject && !tweenObject->IsDestroyed()) Init(tweenObject->GetInlineTween());
}

TweenModulesCache::TweenModulesCache(const InlineTween& inlineTween) { Init(inlineTween); }

void TweenModulesCache::Init(const InlineTween& inlineTween) {
  _usages.clear();
  for (const auto& module : inlineTween.Modules()) {
    if (!module) continue;
    ModuleUsage usage;
    usage.module = std::shared_ptr<const ITweenModule>(module->Copy());
    // A module whose type is not found is still kept, just without bindings.
    if (const TweenModuleType* type = TweenModuleTypes::Of(*module)) usage.blackboardUsages = Blackboard::GetUsages(*type);
    _usages.push_back(std::move(usage));
  }
}

std::vector<TweenModulesCache> TweenModulesCache::FromSequence(const std::vector<engine::Ref<TweenObject>>& tweenObjects) {
  std::vector<TweenModulesCache> out;
  out.reserve(tweenObjects.size());
  for (const auto& o : tweenObjects) out.emplace_back(o.Get());
  return out;
}

std::vector<TweenModulesCache> TweenModulesCache::FromSequence(const std::vector<InlineTween>& inlineTweens) {
  std::vector<TweenModulesCache> out;
  out.reserve(inlineTweens.size());
  for (const auto& t : inlineTweens) out.emplace_back(t);
  return out;
}

TweenHandle TweenModulesCache::CreateTween(const BaseTweenData& data, const Blackboard& blackboard) const {
  TweenHandle handle = Tween::Create(data);
  for (const ModuleUsage& usage : _usages) {
    ITweenModule* copy = usage.module->CopyPooled();
    // Bound values go into this copy alone, and before it joins the tween.
    for (const Blackboard::BlackboardUsage& b : usage.blackboardUsages)
      b.attribute->assign(*copy, blackboard.Read(*b.blackboardField));
    handle.AddModule(copy);
  }
  return handle;
}

}  // namespace corvane::Tweening::Runtime
