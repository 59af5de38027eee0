// An authored tween: its settings and a list of configured module templates (each authored
// with its concrete type, {"type": "PositionModule", "fields": {...}}). Templates never run
// themselves: each run takes pooled copies of them (TweenModulesCache).
#pragma once

#include <memory>
#include <vector>

#include "engine/fields.h"
#include "tweening/base_tween_data.h"
#include "tweening/i_tween_module.h"
#include "tweening/modules/tween_module_types.h"

namespace corvane::Tweening::Runtime {

class InlineTween {
 public:
  InlineTween() = default;
  explicit InlineTween(const BaseTweenData& baseData) : _baseData(baseData) {}
  // The same settings, each module replaced by its Copy(), enabled.
  InlineTween(const InlineTween& source);
  InlineTween& operator=(const InlineTween& source);
  InlineTween(InlineTween&&) noexcept = default;
  InlineTween& operator=(InlineTween&&) noexcept = default;

  static InlineTween Default() { return InlineTween(BaseTweenData::Default()); }
  static std::vector<InlineTween> DefaultArray();
  // The enabled entries, in order.
  static std::vector<const InlineTween*> GetEnabled(const std::vector<InlineTween>& tweens);

  bool EnabledInSequence() const { return _enabledInSequence; }
  void SetEnabledInSequence(bool enabled) { _enabledInSequence = enabled; }
  const BaseTweenData& BaseData() const { return _baseData; }
  void SetBaseData(const BaseTweenData& baseData) { _baseData = baseData; }
  const std::vector<std::unique_ptr<ITweenModule>>& Modules() const { return _tweenModules; }
  // Adds a template (owned by this inline tween).
  void AddModule(std::unique_ptr<ITweenModule> module) { _tweenModules.push_back(std::move(module)); }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_enabledInSequence", &InlineTween::_enabledInSequence);
    f.Add("_baseData", &InlineTween::_baseData);
    f.Add("_tweenModules", &InlineTween::_tweenModules);
  }

 private:
  bool _enabledInSequence = true;
  BaseTweenData _baseData;
  std::vector<std::unique_ptr<ITweenModule>> _tweenModules;
};

}  // namespace corvane::Tweening::Runtime
