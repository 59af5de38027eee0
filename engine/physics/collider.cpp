/*
 * Turns each collider's local center and sizes into a world-space shape, and ties its life cycle
 * to the current physics world. Shapes are computed from the transform at each call, so a moved
 * object needs no notification.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider, "BoxCollider");
ENGINE_REGISTER_TYPE(SphereCollider, "SphereCollider");
ENGINE_REGISTER_TYPE(CapsuleCollider, "CapsuleCollider");

namespace {
Vector3 AbsScale(const Transform& t) {
  Vector3 s = t.LossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

int Collider::Layer() const { return GetGameObject()->Layer(); }

PhysicsBody* Collider::AttachedBody() const { return PhysicsWorld::Current().BodyOf(GetGameObject()); }

void Collider::OnEnable() { PhysicsWorld::Current().Add(this); }
void Collider::OnDisable() { PhysicsWorld::Current().Remove(this); }
// Ignored pairs go only here, so they survive disabling and enabling again.
void Collider::OnDestroy() { PhysicsWorld::Current().Forget(this); }

WorldShape BoxCollider::GetWorldShape() const {
  const Transform& t = GetTransform();
  return WorldShape::Box(t.TransformPoint(_center), t.Rotation(), Vector3::Scale(_size, AbsScale(t)) * 0.5f);
}

WorldShape SphereCollider::GetWorldShape() const {
  const Transform& t = GetTransform();
  Vector3 s = AbsScale(t);
  // The largest axis keeps the shape a sphere under uneven scale: radius 0.5 with scale (1, 2, 3)
  // gives 1.5.
  return WorldShape::Sphere(t.TransformPoint(_center), _radius * std::max({s.x, s.y, s.z}));
}

WorldShape UprightCapsule(const Component& owner, const Vector3& center, float radius, float height) {
  const Transform& t = owner.GetTransform();
  Vector3 s = AbsScale(t);
  float r = radius * std::max(s.x, s.z);
  // Half the segment between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
  // height below twice the radius clamps to 0, leaving a sphere.
  float half = std::max(height * s.y * 0.5f - r, 0.0f);
  return WorldShape::Capsule(t.TransformPoint(center), t.Rotation() * Vector3::Up() * half, r);
}

WorldShape CapsuleCollider::GetWorldShape() const { return UprightCapsule(*this, _center, _radius, _height); }

}  // namespace engine
