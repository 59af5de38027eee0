/*
 * Keeps a body's step pose apart from the transform on display. Moves wait as targets until
 * BeginStep makes them the current pose and keeps the old one as previous; Update then shows
 * blends of the two. Transform writes go through Write, which records them so that a later
 * comparison can spot outside changes.
 */
#include "engine/physics/physics_body.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/time.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(PhysicsBody, "PhysicsBody");

namespace {
// Outside writes are told from the rounding of composing and decomposing parent transforms.
constexpr float POSITION_TOLERANCE = 1e-4f;
constexpr float ROTATION_TOLERANCE = 1e-6f;
}  // namespace

void PhysicsBody::OnEnable() {
  // Drops targets and poses left from before a disable, so the body does not blend from an old
  // place.
  AdoptTransform();
  PhysicsWorld::Current().Add(this);
}

void PhysicsBody::OnDisable() { PhysicsWorld::Current().Remove(this); }

void PhysicsBody::AdoptTransform() {
  const Transform& t = GetTransform();
  _position = _previousPosition = t.Position();
  _rotation = _previousRotation = t.Rotation();
  _hasTargetPosition = _hasTargetRotation = false;
  _writtenPosition = _position;
  _writtenRotation = _rotation;
  _writtenLocalPosition = t.LocalPosition();
  _writtenLocalRotation = t.LocalRotation();
}

bool PhysicsBody::TransformChangedOutside() const {
  const Transform& t = GetTransform();
  // Local values are compared exactly; the world values below also catch a moved parent, which
  // leaves them unchanged.
  if (t.LocalPosition() != _writtenLocalPosition || t.LocalRotation() != _writtenLocalRotation) return true;
  if ((t.Position() - _writtenPosition).SqrMagnitude() > POSITION_TOLERANCE * POSITION_TOLERANCE) return true;
  return 1.0f - std::fabs(Quaternion::Dot(t.Rotation(), _writtenRotation)) > ROTATION_TOLERANCE;
}

void PhysicsBody::Write(const Vector3& position, const Quaternion& rotation) {
  Transform& t = GetTransform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  _writtenPosition = position;
  _writtenRotation = rotation;
  // Read back from the transform, since the exact comparison needs the local values as stored.
  _writtenLocalPosition = t.LocalPosition();
  _writtenLocalRotation = t.LocalRotation();
}

void PhysicsBody::SetPosition(const Vector3& position) {
  _position = _previousPosition = position;
  _hasTargetPosition = false;
  Write(_position, _rotation);
}

void PhysicsBody::SetRotation(const Quaternion& rotation) {
  _rotation = _previousRotation = rotation;
  _hasTargetRotation = false;
  Write(_position, _rotation);
}

void PhysicsBody::MovePosition(const Vector3& position) {
  _targetPosition = position;
  _hasTargetPosition = true;
}

void PhysicsBody::MoveRotation(const Quaternion& rotation) {
  _targetRotation = rotation;
  _hasTargetRotation = true;
}

void PhysicsBody::BeginStep() {
  // Copied before AdoptTransform clears the flags, so a pending move still applies after an
  // outside write.
  Vector3 pending = _targetPosition;
  Quaternion pendingRotation = _targetRotation;
  bool movePosition = _hasTargetPosition, moveRotation = _hasTargetRotation;
  if (TransformChangedOutside()) AdoptTransform();
  _previousPosition = _position;
  _previousRotation = _rotation;
  if (movePosition) _position = pending;
  if (moveRotation) _rotation = pendingRotation.Normalized();
  _hasTargetPosition = _hasTargetRotation = false;
  // Needed even without a move: the transform may still show a blended pose, and collider shapes
  // are taken from it next.
  Write(_position, _rotation);
}

void PhysicsBody::ShowInterpolated(float alpha) {
  if (!_interpolate || (_previousPosition == _position && _previousRotation == _rotation)) return;
  if (TransformChangedOutside()) return;
  alpha = Mathf::Clamp01(alpha);
  // Previous x 2 and current x 4 at alpha 0.25 show 2.5.
  Write(Vector3::LerpUnclamped(_previousPosition, _position, alpha),
        _previousRotation == _rotation ? _rotation : Quaternion::Slerp(_previousRotation, _rotation, alpha));
}

void PhysicsBody::Update() { ShowInterpolated(Time::FixedAlpha()); }

}  // namespace engine
