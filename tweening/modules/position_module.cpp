/*
 * Captures a start position on activation, then at each update interpolates from it to the goal
 * and writes the result to a transform or a physics body. A module built by Get already carries
 * its goal aggregator; an authored or copied one has only plain fields, from which Activate builds
 * the aggregator. Activate must run before OnUpdate, because it sets the start position and the
 * local-to-world matrix that the update reads. The goal is asked for again at each update, so it
 * may change while the tween runs.
 */
#include "tweening/modules/position_module.h"

#include "tweening/modules/interpolation.h"
#include "tweening/modules/tween_module_types.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(PositionModule, "PositionModule");

PositionModule* PositionModule::Get(TranslationTarget targetType, Space spaceMode, PositionAggregator positionAggregator,
                                    bool useSlerp, bool relativeValues, Axis constraints,
                                    engine::GameObject* transformTarget, engine::PhysicsBody* rigidbodyTarget) {
  PositionModule* m = GetInstance();
  m->_targetType = targetType;
  m->_spaceMode = spaceMode;
  m->_positionAggregator = std::move(positionAggregator);
  // Makes Activate keep this aggregator instead of building one from _positionSource or _vector.
  m->_positionAggregatorDefined = true;
  m->_useSlerp = useSlerp;
  m->_relativeValues = relativeValues;
  m->_axisConstraints = constraints;
  m->_transfromTarget = transformTarget;
  m->_rigidbodyTarget = rigidbodyTarget;
  return m;
}

PositionModule* PositionModule::Get(engine::GameObject* target, PositionAggregator positionAggregator, Space spaceMode,
                                    bool useSlerp, bool relativeValues, Axis constraints) {
  return Get(TranslationTarget::Transform, spaceMode, std::move(positionAggregator), useSlerp, relativeValues,
             constraints, target, nullptr);
}

PositionModule* PositionModule::Get(engine::PhysicsBody* target, PositionAggregator positionAggregator, Space spaceMode,
                                    bool useSlerp, bool relativeValues) {
  // A null body is not dereferenced here; both targets are then stored as null.
  return Get(TranslationTarget::Rigidbody, spaceMode, std::move(positionAggregator), useSlerp, relativeValues,
             Axis::None, target ? target->GetGameObject() : nullptr, target);
}

engine::Transform& PositionModule::TargetTransform() const {
  // A body without a transform target supplies its own transform. When both are set, the start is
  // read from the transform target, while OnUpdate moves the body.
  if (_targetType == TranslationTarget::Rigidbody && !_transfromTarget) return _rigidbodyTarget->GetTransform();
  return _transfromTarget->GetTransform();
}

void PositionModule::Activate() {
  _localToWorld = engine::Matrix4x4::Identity();
  const engine::Transform& t = TargetTransform();
  // The start is read in the same space as the goal, so that the two can be added and
  // interpolated.
  _from = _spaceMode == Space::Self ? t.LocalPosition() : t.Position();
  // MovePosition is given world positions, so a local result needs the parent's matrix. It is
  // captured once per activation and does not follow a parent that moves during the tween. With an
  // unrotated, unscaled parent at x = 10, local x = 1 becomes world x = 11; without a parent the
  // matrix stays identity.
  if (_targetType == TranslationTarget::Rigidbody)
    if (const engine::Transform* parent = t.Parent())
      _localToWorld = engine::Matrix4x4::TRS(parent->Position(), parent->Rotation(), parent->LossyScale());
  // The flag stays false after this, so the next activation builds the aggregator again from the
  // fields as they are then. A source object takes precedence over _vector.
  if (!_positionAggregatorDefined) {
    if (_positionSource)
      _positionAggregator = _spaceMode == Space::Self ? PositionAggregator::FromTransformLocal(_positionSource.Get())
                                                      : PositionAggregator::FromTransform(_positionSource.Get());
    else
      _positionAggregator = PositionAggregator(_vector);
  }
}

void PositionModule::OnUpdate(float tweenProgress) {
  const engine::Vector3 v = Interpolation::Interpolate(_from, Goal(), tweenProgress, _useSlerp);
  if (_targetType == TranslationTarget::Rigidbody) {
    _rigidbodyTarget->MovePosition(_spaceMode == Space::Self ? _localToWorld.MultiplyPoint3x4(v) : v);
    return;
  }
  engine::Transform& t = _transfromTarget->GetTransform();
  // The current position is read at each update instead of reusing _from, so other code can still
  // move a constrained axis during the tween.
  if (_spaceMode == Space::Self)
    t.SetLocalPosition(Interpolation::Constrain(v, t.LocalPosition(), _axisConstraints));
  else
    t.SetPosition(Interpolation::Constrain(v, t.Position(), _axisConstraints));
}

// _from and _localToWorld are left out because Activate sets both before OnUpdate reads them.
void PositionModule::CopyValuesTo(PositionModule& to) const {
  to._relativeValues = _relativeValues;
  to._targetType = _targetType;
  to._axisConstraints = _axisConstraints;
  to._spaceMode = _spaceMode;
  to._vector = _vector;
  to._useSlerp = _useSlerp;
  to._positionSource = _positionSource;
  to._transfromTarget = _transfromTarget;
  to._rigidbodyTarget = _rigidbodyTarget;
  // The copy builds its goal from its own fields when it is activated.
  to._positionAggregator = PositionAggregator();
  to._positionAggregatorDefined = false;
}

}  // namespace corvane::Tweening::Runtime
