// Position, rotation and scale of a scene object relative to its parent. World values are
// composed along the parent chain on demand.
#pragma once

#include "engine/math.h"

namespace engine {

class GameObject;

// Only the local values are state. The world setters are conversions that end in a local value, so
// a world position holds only until a parent moves.
class Transform {
 public:
  // Parent() dereferences the owner unchecked, so it must be non-null and outlive the transform.
  explicit Transform(GameObject* owner) : _owner(owner) {}

  GameObject* Owner() const { return _owner; }
  Transform* Parent() const;

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) { _localPosition = p; }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) { _localScale = s; }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  // Stored as a quaternion: the angles read back can be a different triple for the same rotation.
  void SetLocalEulerAngles(const Vector3& e) { _localRotation = Quaternion::Euler(e); }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales along the chain (rotations ignored).
  Vector3 LossyScale() const;

  // Points take scale, rotation and position into account; the direction versions below apply
  // rotation alone, so a direction keeps its length.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // The offset is along the world axes, whatever the object's own rotation; multiply by Forward()
  // or Right() to move along its own.
  void Translate(const Vector3& world) { SetPosition(Position() + world); }
  // The direction is taken from the current world position, so move the object first and aim it
  // afterwards.
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::Up()) {
    SetRotation(Quaternion::LookRotation(worldTarget - Position(), up));
  }

  // The two calls do not affect each other: both convert through the parent, not through this
  // object's other values.
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) { SetPosition(p); SetRotation(q); }

 private:
  // Not owned; also the only way to the parent, as the hierarchy is kept by the game objects.
  GameObject* _owner;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
};

}  // namespace engine
