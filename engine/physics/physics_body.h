// A kinematic physics body: groups the colliders on its object and below it, and moves by
// MovePosition / MoveRotation, which take effect at the next physics step. Between steps an
// interpolating body shows its transform between the poses of the last two steps; Position()
// and Rotation() are the pose of the last step. Writing the transform directly (or moving a
// parent) teleports the body at the next step.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine {

class PhysicsBody : public Component {
 public:
  // Bodies place their interpolated transforms before every other per-frame call.
  static constexpr int EXECUTION_ORDER = -32000;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("interpolate", &PhysicsBody::_interpolate);
  }

  int ExecutionOrder() const override { return EXECUTION_ORDER; }

  bool Interpolate() const { return _interpolate; }
  void SetInterpolate(bool interpolate) { _interpolate = interpolate; }
  Vector3 Position() const { return _position; }
  Quaternion Rotation() const { return _rotation; }
  // Teleports at once, without interpolation.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Steps of the physics world.
  void BeginStep();
  void ShowInterpolated(float alpha);

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void Update() override;

 private:
  void AdoptTransform();
  bool TransformChangedOutside() const;
  void Write(const Vector3& position, const Quaternion& rotation);

  bool _interpolate = true;
  Vector3 _position;
  Quaternion _rotation;
  Vector3 _previousPosition;
  Quaternion _previousRotation;
  Vector3 _targetPosition;
  Quaternion _targetRotation;
  bool _hasTargetPosition = false;
  bool _hasTargetRotation = false;
  // What this body last wrote into the transform, to tell outside writes apart.
  Vector3 _writtenPosition;
  Quaternion _writtenRotation;
  Vector3 _writtenLocalPosition;
  Quaternion _writtenLocalRotation;
};

}  // namespace engine
