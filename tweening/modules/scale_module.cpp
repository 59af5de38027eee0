/*
 * Fixes the start and end scale on activation and moves linearly between them at each update, so
 * later changes to _scale take effect only at the next activation.
 */
#include "tweening/modules/scale_module.h"

#include "tweening/modules/interpolation.h"
#include "tweening/modules/tween_module_types.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(ScaleModule, "ScaleModule");

ScaleModule* ScaleModule::Get(engine::Vector3 scale, engine::GameObject* target, bool relativeValues, Axis constraints) {
  ScaleModule* m = GetInstance();
  m->_scale = scale;
  m->_target = target;
  m->_relativeValues = relativeValues;
  m->_axisConstraints = constraints;
  return m;
}

ScaleModule* ScaleModule::Get(engine::GameObject* target, ScaleAggregator scale, bool relativeValues, Axis constraints) {
  // The aggregator is read once, here, so the goal does not follow a value that changes later.
  return Get(scale.Value(), target, relativeValues, constraints);
}

void ScaleModule::Activate() {
  _from = _target->GetTransform().LocalScale();
  // From 2 with _scale 3, the end is 5 when relative and 3 otherwise.
  _to = _relativeValues ? _from + _scale : _scale;
}

void ScaleModule::OnUpdate(float p) {
  engine::Transform& t = _target->GetTransform();
  // Progress is not clamped: from 1 to 2 at p = 1.2 gives 2.2.
  t.SetLocalScale(Interpolation::Constrain(_from + (_to - _from) * p, t.LocalScale(), _axisConstraints));
}

void ScaleModule::CopyValuesTo(ScaleModule& to) const {
  to._relativeValues = _relativeValues;
  to._axisConstraints = _axisConstraints;
  to._scale = _scale;
  to._target = _target;
}

}  // namespace corvane::Tweening::Runtime
