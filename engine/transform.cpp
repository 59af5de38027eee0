/*
 * Derives world values by recursing up the owners' parent chain, and turns world values back into
 * the parent's space before storing them. Nothing is cached, so a moved parent shows at once in
 * its children, and a read costs more the deeper the object sits.
 */
#include "engine/transform.h"

#include "engine/game_object.h"

namespace engine {

Transform* Transform::Parent() const {
  GameObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
  Transform* p = Parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
  Transform* p = Parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Transform* p = Parent();
  return p ? p->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  Transform* p = Parent();
  // Solves parent * local = world for local; normalising removes the rounding error of the
  // product.
  _localRotation = p ? (p->Rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::LossyScale() const {
  Transform* p = Parent();
  return p ? Vector3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then position; InverseTransformPoint undoes them in reverse order.
  Vector3 v = Rotation() * Vector3::Scale(LossyScale(), local);
  return Position() + v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 v = Rotation().Inverse() * (world - Position());
  Vector3 s = LossyScale();
  // An axis scaled to zero cannot be inverted and yields 0. Otherwise, with an unrotated parent at
  // x = 10 and scale 2, world x = 14 gives local 2.
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace engine
