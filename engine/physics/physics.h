// The engine's own compact physics: what the game needs of one, deterministic, no library.
//
// Shapes: boxes (oriented), spheres and upright capsules, as collider components with a center
// offset, the object's layer and a trigger flag; kinematic physics bodies that group the
// colliders below them and move by MovePosition / MoveRotation; a kinematic capsule character
// controller (see character_controller.h). Nothing is simulated: no forces, no dynamic bodies.
//
// Step order (the world's physics-step hook, after the per-step calls and routines): bodies
// take their pending moves (or adopt a transform written from outside); every enabled
// collider's world shape is taken; the broad phase is rebuilt; trigger contacts are found;
// exits, then enters, then stays are delivered through World::SendTrigger, each event in the
// order of the pair's collider ids (creation order). A pair reports contacts when at least
// one of its colliders is a trigger and at least one belongs to a physics body or is a
// character controller; colliders of one object or one body never pair; ignored pairs and
// ignored layer pairs do not pair. Each collider's object is told, and its body's object
// too when that is another object. A collider that is disabled, deactivated or destroyed
// leaves its contacts silently (no exit); enabled again while overlapping, it enters again.
//
// Broad phase: a uniform grid (broad_phase.h), queried only from colliders with a body or
// controller, so static-static pairs cost nothing and the trigger pass stays well below
// quadratic. Buffers are recycled and keep the largest size they have needed: once warm, a
// step with no new colliders allocates nothing.
//
// Queries (ray casts, sphere overlaps, controller moves) read the colliders' current
// transforms and test every registered collider, so they see moves made since the last step.
// Ray casts do not hit colliders their origin is inside.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;

enum class QueryTriggers : std::uint8_t { Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

class Physics {
 public:
  static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // Edge length of the broad-phase grid cells (default 2 units).
  static void SetBroadPhaseCellSize(float size);

  // The nearest collider hit along a ray, within maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);
  // Fills results (cleared first) with the colliders touching the sphere, in registration
  // order, and returns their number.
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           std::uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);

  // Pairs that neither block nor report contacts. Kept until changed or a collider is destroyed.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  // Layer pairs (0..31) that neither block nor report contacts.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
