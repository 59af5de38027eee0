#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(CharacterController, "CharacterController");

namespace {
constexpr int MAX_SUBSTEPS = 64;
constexpr int PUSH_ITERATIONS = 4;
constexpr int EDGE_HALVINGS = 10;  // a cut sub-step is found to a thousandth of its length

WorldShape At(WorldShape shape, const Vector3& center) {
  shape.center = center;
  return shape;
}

Aabb Union(const Aabb& a, const Aabb& b) { return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)}; }

// Pushes the capsule out of every blocker it overlaps, a few rounds, in blocker order.
Vector3 PushOut(const WorldShape& capsule, Vector3 center, const std::vector<WorldShape>& blockers) {
  for (int round = 0; round < PUSH_ITERATIONS; ++round) {
    bool moved = false;
    for (const WorldShape& b : blockers) {
      ShapeContact c = Geometry::Contact(At(capsule, center), b);
      if (c.separation < 0.0f) {
        center += c.normal * -c.separation;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return center;
}

// Whether a floor (facing up at least minUp) lies straight under center within reach.
bool FloorUnder(const Vector3& center, float reach, float minUp, const std::vector<WorldShape>& blockers) {
  for (const WorldShape& b : blockers) {
    float distance = 0;
    Vector3 normal;
    if (Geometry::Raycast(b, center, Vector3::Down(), reach, distance, normal) && normal.y >= minUp) return true;
  }
  return false;
}
}  // namespace

WorldShape CharacterController::GetWorldShape() const { return UprightCapsule(*this, _center, _radius, _height); }

void CharacterController::Move(const Vector3& delta) {
  if (!IsActiveAndEnabled()) return;
  WorldShape capsule = GetWorldShape();
  Vector3 start = capsule.center;
  float skin = std::max(_skinWidth, 0.0f);
  Aabb reach = Union(capsule.Bounds(), At(capsule, start + delta).Bounds());
  reach.min -= Vector3{skin, skin, skin};
  reach.max += Vector3{skin, skin, skin};
  float minUp = std::cos(Mathf::Clamp(_slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
  // From the centre down to the deepest floor the capsule may step down to.
  float floorReach = capsule.halfSegment.Magnitude() + capsule.radius + skin + std::max(_dropLimit, 0.0f);
  if (_dropLimit >= 0) reach.min.y -= _dropLimit;
  const std::vector<WorldShape>& blockers = PhysicsWorld::Current().Blockers(*this, reach);

  float maxStep = std::max(capsule.radius * 0.5f, 1e-3f);
  int substeps = std::clamp(static_cast<int>(std::ceil(delta.Magnitude() / maxStep)), 1, MAX_SUBSTEPS);
  Vector3 step = delta / static_cast<float>(substeps);
  Vector3 center = start;
  bool keepOnFloor =
      _dropLimit >= 0 && (delta.x != 0 || delta.z != 0) && FloorUnder(start, floorReach, minUp, blockers);
  for (int i = 0; i < substeps; ++i) {
    Vector3 next = PushOut(capsule, center + step, blockers);
    if (keepOnFloor && !FloorUnder(next, floorReach, minUp, blockers)) {
      // The floor ends within this sub-step: keep the longest part of its horizontal move that
      // stays over it, and move only vertically from there on.
      Vector3 across{step.x, 0, step.z};
      step = Vector3{0, step.y, 0};
      next = PushOut(capsule, center + step, blockers);
      float over = 0, off = 1;
      for (int k = 0; k < EDGE_HALVINGS; ++k) {
        float mid = (over + off) * 0.5f;
        Vector3 trial = PushOut(capsule, center + across * mid + step, blockers);
        if (FloorUnder(trial, floorReach, minUp, blockers)) {
          over = mid;
          next = trial;
        } else {
          off = mid;
        }
      }
      keepOnFloor = false;
    }
    center = next;
  }

  _grounded = false;
  for (const WorldShape& b : blockers) {
    ShapeContact c = Geometry::Contact(At(capsule, center), b);
    if (c.separation <= skin && c.normal.y >= minUp) {
      _grounded = true;
      break;
    }
  }
  Transform& t = GetTransform();
  t.SetPosition(t.Position() + (center - start));
}

}  // namespace engine
