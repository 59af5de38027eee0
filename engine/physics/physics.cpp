/*
 * Static front door to the physics world: each call looks up PhysicsWorld::Current() and forwards
 * to it, so settings and ignored pairs belong to the world current at that moment. The setters for
 * ignored pairs check their arguments here, before that world is touched.
 */
#include "engine/physics/physics.h"

#include "engine/exceptions.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

Vector3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }
void Physics::SetBroadPhaseCellSize(float size) { PhysicsWorld::Current().SetCellSize(size); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, results, layerMask, triggers);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  // Must come before the forward, which reads the creation sequence of both colliders to build the
  // pair's key.
  if (IsMissing(a) || IsMissing(b)) throw ArgumentException("IgnoreCollision: a collider is missing.");
  PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  // A missing collider is in no pair, so asking is answered rather than refused.
  if (IsMissing(a) || IsMissing(b)) return false;
  return PhysicsWorld::Current().IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world masks layers with 31, so without this check layer 32 would silently change layer 0.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
    throw ArgumentOutOfRangeException("IgnoreLayerCollision: layers are 0 to 31.");
  PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Current().IsLayerIgnored(layerA, layerB);
}

}  // namespace engine
