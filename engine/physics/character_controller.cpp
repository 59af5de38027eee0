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
  const std::vector<WorldShape>& blockers = PhysicsWorld::Current().Blockers(*this, reach);

  float maxStep = std::max(capsule.radius * 0.5f, 1e-3f);
  int substeps = std::clamp(static_cast<int>(std::ceil(delta.Magnitude() / maxStep)), 1, MAX_SUBSTEPS);
  Vector3 step = delta / static_cast<float>(substeps);
  Vector3 center = start;
  for (int i = 0; i < substeps; ++i) center = PushOut(capsule, center + step, blockers);

  float minUp = std::cos(Mathf::Clamp(_slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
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
