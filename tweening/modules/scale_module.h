// Scales an object's transform (local scale) from its scale at activation to a goal, or by
// an offset (relative). Constrained axes keep their current value.
#pragma once

#include "engine/fields.h"
#include "engine/game_object.h"
#include "tweening/modules/aggregators.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/module_enums.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class ScaleModule final : public TweenModule<ScaleModule> {
 public:
  // Shared by the factories and the field initialisers, so authored modules and those built in
  // code have the same defaults.
  static constexpr bool RELATIVE_VALUES = false;
  static constexpr Axis CONSTRAINTS = Axis::None;

  static ScaleModule* Get(engine::Vector3 scale, engine::GameObject* target, bool relativeValues = RELATIVE_VALUES,
                          Axis constraints = CONSTRAINTS);
  // Takes the target first, unlike the overload above, and reduces the aggregator to a plain
  // vector before forwarding to it.
  static ScaleModule* Get(engine::GameObject* target, ScaleAggregator scale, bool relativeValues = RELATIVE_VALUES,
                          Axis constraints = CONSTRAINTS);

  bool RelativeValues() const override { return _relativeValues; }
  void OnUpdate(float tweenProgress) override;
  void CopyValuesTo(ScaleModule& to) const override;

  // Runs once to collect the fields and once to collect the blackboard bindings, so it must
  // compile with both list types.
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_relativeValues", &ScaleModule::_relativeValues);
    f.Add("_axisConstraints", &ScaleModule::_axisConstraints);
    f.Add("_scale", &ScaleModule::_scale);
    // The target can be authored directly or bound on the blackboard; it must be set by
    // activation, which reads its scale.
    BindBlackboardField(f, "_target", &ScaleModule::_target, "transformTarget");
  }

 protected:
  void Activate() override;

 private:
  bool _relativeValues = RELATIVE_VALUES;
  Axis _axisConstraints = CONSTRAINTS;
  // The goal scale, or the amount added to the start scale when relative.
  engine::Vector3 _scale;
  engine::Ref<engine::GameObject> _target;
  // Run-time state.
  engine::Vector3 _from;
  // Already includes the start scale for a relative tween, so OnUpdate needs no separate case.
  engine::Vector3 _to;
};

}  // namespace corvane::Tweening::Runtime
