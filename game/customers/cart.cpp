/*
 * Keeps the cart on the ground in FixedUpdate: one ray finds the ground under the cart, a second
 * under its front point, and the two hits give the height and tilt it eases towards. The
 * horizontal place comes from the local position stored in Awake, carried along by the parent.
 * SetupIK is separate from this and gives the holder its hand targets.
 */
#include "game/customers/cart.h"

#include "engine/physics/physics.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ik_helper.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(Cart, "Cart");

namespace {
constexpr float RAY_START_ABOVE = 2;
constexpr float RAY_LENGTH = 4;

// Starting 2 above and reaching 4 down, the ray finds ground from 2 above to 2 below the given
// point.
bool GroundUnder(const engine::Vector3& from, std::uint32_t mask, engine::RaycastHit& hit) {
  return engine::Physics::Raycast(from + engine::Vector3{0, RAY_START_ABOVE, 0}, {0, -1, 0}, hit, RAY_LENGTH, mask,
                                  engine::QueryTriggers::Ignore);
}
}  // namespace

void Cart::Awake() { _startLocalPosition = GetTransform().LocalPosition(); }

void Cart::SetupIK(Characters::IKHelper& ikHelper) {
  ikHelper.SetHandsTargets(_leftHandPoint.Get(), _rightHandPoint.Get());
  ikHelper.SetActiveHandsRig(true);
}

void Cart::FixedUpdate() {
  engine::Transform& t = GetTransform();
  engine::Transform* parent = t.Parent();
  const engine::Vector3 base = parent ? parent->TransformPoint(_startLocalPosition) : _startLocalPosition;
  const engine::Quaternion parentRotation = parent ? parent->Rotation() : engine::Quaternion::Identity();
  const auto mask = static_cast<std::uint32_t>(_raycastMask.value);
  engine::GameObject* ent = _entPoint.Get();
  const engine::Vector3 entLocal = ent ? ent->GetTransform().LocalPosition() : engine::Vector3{};

  float height = base.y;
  engine::RaycastHit back;
  const bool hasBack = GroundUnder(t.Position(), mask, back);
  // Lowers or raises the pivot so that the front point's level meets the ground: with a local y of
  // -0.5, scale 1 and ground at 0, the pivot goes to 0.5. Without ground the parent-based height
  // stays.
  if (hasBack) height = back.point.y - entLocal.y * t.LossyScale().y;

  engine::Quaternion targetRotation = parentRotation;
  engine::RaycastHit front;
  // The offset is turned by the parent's rotation, not the cart's own, so the current tilt does
  // not shift the place being probed.
  const engine::Vector3 frontFrom = t.Position() + parentRotation * entLocal;
  if (hasBack && GroundUnder(frontFrom, mask, front)) {
    engine::Vector3 direction = front.point - back.point;
    // With no front point both rays start at the same place and the hits coincide; a zero
    // direction gives no rotation, so the present heading is kept.
    if (direction.SqrMagnitude() < 1e-8f) direction = t.Forward();
    targetRotation = engine::Quaternion::LookRotation(direction);
  }

  // The clamp stops a long step from overshooting the target; a 0.02 s step at the default 8
  // covers 0.16 of the remaining distance.
  const float k = engine::Mathf::Clamp01(engine::Time::DeltaTime() * _smoothValue);
  t.SetPosition(engine::Vector3::Lerp(t.Position(), {base.x, height, base.z}, k));
  t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), targetRotation, engine::Time::DeltaTime() * _smoothValue));
}

}  // namespace Game::Scripts::Runtime::Customers
