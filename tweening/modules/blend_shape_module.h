// Moves one blend-shape weight of a skinned mesh renderer from its weight at activation to a
// goal (0 to 100). Unlike the other modules it clamps the progress to 0..1, so overshooting
// eases never leave the range between the two weights.
#pragma once

#include "engine/fields.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class BlendShapeModule final : public TweenModule<BlendShapeModule> {
 public:
  // targetValue is clamped to 0..100.
  static BlendShapeModule* Get(engine::SkinnedMeshRenderer* renderer, int shapeIndex, float targetValue);

  bool RelativeValues() const override { return false; }
  void OnUpdate(float tweenProgress) override;
  void CopyValuesTo(BlendShapeModule& to) const override;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_shapeIndex", &BlendShapeModule::_shapeIndex);
    f.Add("_targetValue", &BlendShapeModule::_targetValue);
    BindBlackboardField(f, "_target", &BlendShapeModule::_target, "rendererTarget");
  }

 protected:
  void Activate() override;

 private:
  std::int32_t _shapeIndex = 0;
  float _targetValue = 0;
  engine::Ref<engine::SkinnedMeshRenderer> _target;
  // Run-time state.
  float _startValue = 0;
};

}  // namespace corvane::Tweening::Runtime
