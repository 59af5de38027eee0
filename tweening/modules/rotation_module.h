// Turns an object's transform or a physics body from its rotation at activation to a goal
// given in Euler degrees: fixed, relative (added to the start angles and interpolated as
// angles, so turns beyond 180 degrees are kept), a function, or another object's live angles.
#pragma once

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/physics/physics_body.h"
#include "tweening/modules/aggregators.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/module_enums.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class RotationModule final : public TweenModule<RotationModule> {
 public:
  static constexpr bool USE_SLERP = true;
  static constexpr bool RELATIVE_VALUES = false;
  static constexpr Space SPACE = Space::World;

  static RotationModule* Get(TranslationTarget targetType, Space spaceMode, RotationAggregator rotationAggregator,
                             bool useSlerp, bool relativeValues, engine::GameObject* transformTarget,
                             engine::PhysicsBody* rigidbodyTarget);
  static RotationModule* Get(engine::GameObject* target, RotationAggregator rotationAggregator,
                             Space spaceMode = SPACE, bool useSlerp = USE_SLERP, bool relativeValues = RELATIVE_VALUES);
  // The body's own object is the transform target.
  static RotationModule* Get(engine::PhysicsBody* target, RotationAggregator rotationAggregator,
                             Space spaceMode = SPACE, bool useSlerp = USE_SLERP, bool relativeValues = RELATIVE_VALUES);

  bool RelativeValues() const override { return _relativeValues; }
  void OnUpdate(float tweenProgress) override;
  void CopyValuesTo(RotationModule& to) const override;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_relativeValues", &RotationModule::_relativeValues);
    f.Add("_targetType", &RotationModule::_targetType);
    f.Add("_spaceMode", &RotationModule::_spaceMode);
    f.Add("_eulerAngles", &RotationModule::_eulerAngles);
    f.Add("_useSlerp", &RotationModule::_useSlerp);
    BindBlackboardField(f, "_rotationSource", &RotationModule::_rotationSource, "rotationSource");
    BindBlackboardField(f, "_transfromTarget", &RotationModule::_transfromTarget, "transformTarget");
    BindBlackboardField(f, "_rigidbodyTarget", &RotationModule::_rigidbodyTarget, "rigidbodyTarget");
  }

 protected:
  void Activate() override;

 private:
  engine::Transform& TargetTransform() const;

  bool _relativeValues = RELATIVE_VALUES;
  TranslationTarget _targetType = TranslationTarget::Transform;
  Space _spaceMode = SPACE;
  engine::Vector3 _eulerAngles;
  bool _useSlerp = USE_SLERP;
  engine::Ref<engine::GameObject> _rotationSource;
  engine::Ref<engine::GameObject> _transfromTarget;
  engine::Ref<engine::PhysicsBody> _rigidbodyTarget;
  // Run-time state.
  engine::Vector3 _fromEuler;
  engine::Quaternion _fromQuaternion;
  RotationAggregator _rotationAggregator;
  bool _rotationAggregatorDefined = false;
  engine::Quaternion _localToWorld;
};

}  // namespace corvane::Tweening::Runtime
