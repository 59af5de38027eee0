// Colliders: a shape on a scene object, in the object's space (center offset, then the
// object's world position, rotation and scale). The layer is the object's layer. A trigger
// collider reports contacts instead of blocking the character controller. A collider belongs
// to the nearest physics body on its object or a parent (AttachedBody).
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/physics/shapes.h"

namespace engine {

class PhysicsBody;

class Collider : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("center", &Collider::_center).Add("isTrigger", &Collider::_isTrigger);
  }

  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& center) { _center = center; }
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
  int Layer() const;
  PhysicsBody* AttachedBody() const;
  // The shape at the object's current transform.
  virtual WorldShape GetWorldShape() const = 0;
  Aabb Bounds() const { return GetWorldShape().Bounds(); }

 protected:
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  Vector3 _center;
  bool _isTrigger = false;
};

class BoxCollider : public Collider {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Collider::DeclareFields(f);
    f.Add("size", &BoxCollider::_size);
  }
  Vector3 Size() const { return _size; }
  void SetSize(const Vector3& size) { _size = size; }
  WorldShape GetWorldShape() const override;

 private:
  Vector3 _size = Vector3::One();
};

class SphereCollider : public Collider {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Collider::DeclareFields(f);
    f.Add("radius", &SphereCollider::_radius);
  }
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  WorldShape GetWorldShape() const override;

 private:
  float _radius = 0.5f;
};

// Upright in its object's space: height is the full height including both caps (at least
// twice the radius).
class CapsuleCollider : public Collider {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    Collider::DeclareFields(f);
    f.Add("radius", &CapsuleCollider::_radius).Add("height", &CapsuleCollider::_height);
  }
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  float Height() const { return _height; }
  void SetHeight(float height) { _height = height; }
  WorldShape GetWorldShape() const override;

 protected:
  float _radius = 0.5f;
  float _height = 2.0f;
};

// The capsule of an upright object with the given center, radius and height in its space.
WorldShape UprightCapsule(const Component& owner, const Vector3& center, float radius, float height);

}  // namespace engine
