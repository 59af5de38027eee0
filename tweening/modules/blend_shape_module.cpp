/*
 * Takes a pooled module and sets its renderer, shape and goal, reads the start weight on
 * activation, then writes a blend of the two weights on each update.
 */
#include "tweening/modules/blend_shape_module.h"

#include "engine/math.h"
#include "tweening/modules/tween_module_types.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(BlendShapeModule, "BlendShapeModule");

BlendShapeModule* BlendShapeModule::Get(engine::SkinnedMeshRenderer* renderer, int shapeIndex, float targetValue) {
  BlendShapeModule* m = GetInstance();
  m->_target = renderer;
  m->_shapeIndex = shapeIndex;
  m->_targetValue = engine::Mathf::Clamp(targetValue, 0.0f, 100.0f);
  return m;
}

void BlendShapeModule::Activate() { _startValue = _target->GetBlendShapeWeight(_shapeIndex); }

void BlendShapeModule::OnUpdate(float p) {
  // From weight 20 to goal 80, progress 0.5 writes 50, and an overshoot to 1.2 still writes 80.
  _target->SetBlendShapeWeight(_shapeIndex, _startValue + engine::Mathf::Clamp01(p) * (_targetValue - _startValue));
}

void BlendShapeModule::CopyValuesTo(BlendShapeModule& to) const {
  to._shapeIndex = _shapeIndex;
  to._targetValue = _targetValue;
  to._target = _target;
}

}  // namespace corvane::Tweening::Runtime
