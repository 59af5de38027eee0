// Moves an object's transform or a physics body from where it is at activation to a goal: a
// fixed point, an offset (relative), a function, or another object's live position.
// Constrained axes keep their current value (transform targets only).
#pragma once

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/physics/physics_body.h"
#include "engine/render/matrix4x4.h"
#include "tweening/modules/aggregators.h"
#include "tweening/modules/blackboard_binding.h"
#include "tweening/modules/module_enums.h"
#include "tweening/modules/tween_module.h"

namespace corvane::Tweening::Runtime {

class PositionModule final : public TweenModule<PositionModule> {
 public:
  // These defaults serve both the Get overloads and the field initialisers, so modules built in
  // code and authored ones start from the same settings.
  static constexpr bool USE_SLERP = false;
  static constexpr bool RELATIVE_VALUES = false;
  static constexpr Space SPACE = Space::World;
  static constexpr Axis CONSTRAINTS = Axis::None;

  // The general factory, to which the two shorter overloads forward. It takes an instance from the
  // module pool and sets the configuration without reading any transform; that waits for
  // activation.
  static PositionModule* Get(TranslationTarget targetType, Space spaceMode, PositionAggregator positionAggregator,
                             bool useSlerp, bool relativeValues, Axis constraints, engine::GameObject* transformTarget,
                             engine::PhysicsBody* rigidbodyTarget);
  static PositionModule* Get(engine::GameObject* target, PositionAggregator positionAggregator,
                             Space spaceMode = SPACE, bool useSlerp = USE_SLERP, bool relativeValues = RELATIVE_VALUES,
                             Axis constraints = CONSTRAINTS);
  // The body's own object is the transform target; no constraints.
  static PositionModule* Get(engine::PhysicsBody* target, PositionAggregator positionAggregator,
                             Space spaceMode = SPACE, bool useSlerp = USE_SLERP, bool relativeValues = RELATIVE_VALUES);

  bool RelativeValues() const override { return _relativeValues; }
  void OnUpdate(float tweenProgress) override;
  void CopyValuesTo(PositionModule& to) const override;

  // Registration calls this twice, with a field list and with a blackboard binding list, so F must
  // stay generic and both list types must accept each call made here.
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_relativeValues", &PositionModule::_relativeValues);
    f.Add("_targetType", &PositionModule::_targetType);
    f.Add("_axisConstraints", &PositionModule::_axisConstraints);
    f.Add("_spaceMode", &PositionModule::_spaceMode);
    f.Add("_vector", &PositionModule::_vector);
    f.Add("_useSlerp", &PositionModule::_useSlerp);
    // The last argument is the binding's name on the blackboard side and differs from the field
    // name before it; changing either string affects existing authored data.
    BindBlackboardField(f, "_positionSource", &PositionModule::_positionSource, "positionSource");
    BindBlackboardField(f, "_transfromTarget", &PositionModule::_transfromTarget, "transformTarget");
    BindBlackboardField(f, "_rigidbodyTarget", &PositionModule::_rigidbodyTarget, "rigidbodyTarget");
  }

 protected:
  // Called by the base class's Activate(Tween&) once the tween is stored, and again on each later
  // activation.
  void Activate() override;

 private:
  // Gives the transform from which the start is read; at least one target must be set.
  engine::Transform& TargetTransform() const;
  // Evaluated at each update. With a start x of 2 and an aggregator value of 3, the goal is 5 when
  // relative and 3 otherwise.
  engine::Vector3 Goal() const { return _relativeValues ? _from + _positionAggregator.Value() : _positionAggregator.Value(); }

  bool _relativeValues = RELATIVE_VALUES;
  TranslationTarget _targetType = TranslationTarget::Transform;
  // Has no effect on a physics body, whose branch in OnUpdate returns before constraints are
  // applied.
  Axis _axisConstraints = CONSTRAINTS;
  Space _spaceMode = SPACE;
  // The goal, or the offset when relative; used if there is neither an aggregator from Get nor a
  // _positionSource.
  engine::Vector3 _vector;
  bool _useSlerp = USE_SLERP;
  engine::Ref<engine::GameObject> _positionSource;
  // Required for transform tweens, optional for body tweens, where it only supplies the start
  // position and parent.
  engine::Ref<engine::GameObject> _transfromTarget;
  engine::Ref<engine::PhysicsBody> _rigidbodyTarget;
  // Run-time state.
  engine::Vector3 _from;
  PositionAggregator _positionAggregator;
  // True only when Get supplied the aggregator; CopyValuesTo clears it in the copy.
  bool _positionAggregatorDefined = false;
  // Used only for a body in Self space; identity when that body has no parent.
  engine::Matrix4x4 _localToWorld = engine::Matrix4x4::Identity();
};

}  // namespace corvane::Tweening::Runtime
