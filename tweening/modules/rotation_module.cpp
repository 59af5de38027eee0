/*
 * Captures a start rotation on activation and turns a transform or physics body from it towards
 * the goal at each update. Relative tweens work on Euler angles and convert to a quaternion last;
 * absolute ones blend quaternions directly. Activate stores only the start form that its mode
 * needs, so _relativeValues must not change between activation and update. As in the position
 * module, Get supplies a ready aggregator, while authored and copied modules have theirs built in
 * Activate.
 */
#include "tweening/modules/rotation_module.h"

#include "tweening/modules/interpolation.h"
#include "tweening/modules/tween_module_types.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(RotationModule, "RotationModule");

RotationModule* RotationModule::Get(TranslationTarget targetType, Space spaceMode, RotationAggregator rotationAggregator,
                                    bool useSlerp, bool relativeValues, engine::GameObject* transformTarget,
                                    engine::PhysicsBody* rigidbodyTarget) {
  RotationModule* m = GetInstance();
  m->_targetType = targetType;
  m->_spaceMode = spaceMode;
  m->_rotationAggregator = std::move(rotationAggregator);
  // Activate leaves this aggregator in place and builds one only while the flag is false.
  m->_rotationAggregatorDefined = true;
  m->_useSlerp = useSlerp;
  m->_relativeValues = relativeValues;
  m->_transfromTarget = transformTarget;
  m->_rigidbodyTarget = rigidbodyTarget;
  return m;
}

RotationModule* RotationModule::Get(engine::GameObject* target, RotationAggregator rotationAggregator, Space spaceMode,
                                    bool useSlerp, bool relativeValues) {
  return Get(TranslationTarget::Transform, spaceMode, std::move(rotationAggregator), useSlerp, relativeValues, target,
             nullptr);
}

RotationModule* RotationModule::Get(engine::PhysicsBody* target, RotationAggregator rotationAggregator, Space spaceMode,
                                    bool useSlerp, bool relativeValues) {
  // The body's object becomes the transform target, so the start rotation is read from it while
  // the body receives the result. A null body yields two null targets here.
  return Get(TranslationTarget::Rigidbody, spaceMode, std::move(rotationAggregator), useSlerp, relativeValues,
             target ? target->GetGameObject() : nullptr, target);
}

engine::Transform& RotationModule::TargetTransform() const {
  // Falls back to the body's own transform when no transform target was given.
  if (_targetType == TranslationTarget::Rigidbody && !_transfromTarget) return _rigidbodyTarget->GetTransform();
  return _transfromTarget->GetTransform();
}

void RotationModule::Activate() {
  const bool self = _spaceMode == Space::Self;
  if (_rotationSource) {
    const engine::Transform& s = _rotationSource->GetTransform();
    _eulerAngles = self ? s.LocalEulerAngles() : s.EulerAngles();
  }
  const engine::Transform& t = TargetTransform();
  // The start is taken in the tween's own space, in the form that OnUpdate will use: angles for
  // relative tweens, a quaternion for absolute ones.
  if (_relativeValues)
    _fromEuler = self ? t.LocalEulerAngles() : t.EulerAngles();
  else
    _fromQuaternion = self ? t.LocalRotation() : t.Rotation();
  const engine::Transform* parent = t.Parent();
  // Holds the parent's rotation as it was at activation; later turns of the parent are not
  // followed. Only a body in Self space uses it.
  _localToWorld = parent ? parent->Rotation() : engine::Quaternion::Identity();
  // Built again on each activation while the flag is false; a source object takes precedence over
  // the fixed angles.
  if (!_rotationAggregatorDefined) {
    if (_rotationSource)
      _rotationAggregator = self ? RotationAggregator::FromTransformLocal(_rotationSource.Get())
                                 : RotationAggregator::FromTransform(_rotationSource.Get());
    else
      _rotationAggregator = RotationAggregator(_eulerAngles);
  }
}

void RotationModule::OnUpdate(float p) {
  engine::Quaternion r;
  if (_relativeValues) {
    // Adding angles keeps whole turns that a quaternion would lose. From 10 degrees with an offset
    // of 720 the goal is 730, and linear interpolation at p = 0.25 gives 190; as quaternions, 730
    // and 10 are the same orientation and nothing would turn.
    const engine::Vector3 to = _fromEuler + _rotationAggregator.VectorValue();
    r = engine::Quaternion::Euler(Interpolation::Interpolate(_fromEuler, to, p, _useSlerp));
  } else {
    const engine::Quaternion to = _rotationAggregator.QuaternionValue();
    // Neither blend clamps p, so an easing that overshoots carries past the goal: slerping from 0
    // to 90 degrees about one axis at p = 1.1 gives 99.
    r = _useSlerp ? engine::Quaternion::SlerpUnclamped(_fromQuaternion, to, p)
                  : engine::Quaternion::Lerp(_fromQuaternion, to, p);  // unclamped
  }
  const bool self = _spaceMode == Space::Self;
  if (_targetType == TranslationTarget::Rigidbody) {
    // MoveRotation is given a world rotation. The parent goes on the left because the local
    // rotation applies first: a parent at 90 degrees and a local 30 about the same axis give 120.
    _rigidbodyTarget->MoveRotation(self ? _localToWorld * r : r);
    return;
  }
  engine::Transform& t = _transfromTarget->GetTransform();
  if (self)
    t.SetLocalRotation(r);
  else
    t.SetRotation(r);
}

// The captured start and parent rotation are not copied, since Activate sets them again for the
// copy.
void RotationModule::CopyValuesTo(RotationModule& to) const {
  to._relativeValues = _relativeValues;
  to._targetType = _targetType;
  to._spaceMode = _spaceMode;
  to._eulerAngles = _eulerAngles;
  to._useSlerp = _useSlerp;
  to._rotationSource = _rotationSource;
  to._transfromTarget = _transfromTarget;
  to._rigidbodyTarget = _rigidbodyTarget;
  to._rotationAggregator = RotationAggregator();
  // Makes the copy build its aggregator from its own source or angles on activation.
  to._rotationAggregatorDefined = false;
}

}  // namespace corvane::Tweening::Runtime
