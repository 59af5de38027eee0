/*
 * Turns the stick into walking, applies gravity and tracks which movement overrider receives the
 * input. Update reads the stick, sends the projected direction either to the current overrider or
 * to Move, and then makes a separate vertical move. FixedUpdate supplies the grounded state that
 * Update relies on. Trigger contacts take and release overriders, and an overrider's path event
 * can request a release that Update carries out after OnMove returns.
 */
#include "game/characters/player/player_movement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "game/characters/animations_controller.h"
#include "game/characters/player/player.h"

namespace Game::Scripts::Runtime::Characters {

using engine::Vector3;

ENGINE_REGISTER_TYPE(Player, "Player");
ENGINE_REGISTER_TYPE(PlayerMovement, "PlayerMovement");

namespace {
constexpr float EPSILON = std::numeric_limits<float>::denorm_min();
// The relative term is always smaller than a nonzero value itself, so only exact zero and the
// tiniest denormals pass. A stick length of 0.001, squared to 0.000001, still counts as movement;
// a dead zone is left to the joystick.
bool ApproximatelyZero(float value) {
  return std::fabs(value) < std::max(0.000001f * std::fabs(value), EPSILON * 8);
}
}  // namespace

void PlayerMovement::Setup(Joystick* joystick, float maxMovementSpeed, engine::GameObject* visual, float rotationSpeed) {
  _joystick.SetDirectReference(joystick);
  _maxMovementSpeed = maxMovementSpeed;
  _visual = engine::Ref<engine::GameObject>(visual);
  _rotationSpeed = rotationSpeed;
}

void PlayerMovement::Init() {
  // An assigned controller is kept; the object's own is looked up only when there is none.
  if (!_characterController)
    _characterController = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
}

void PlayerMovement::Update() {
  Character* owner = Owner();
  if (!owner) return;
  float deltaTime = engine::Time::DeltaTime();
  Joystick* joystick = _joystick.Reference();
  engine::Vector2 stick = joystick ? joystick->Direction() : engine::Vector2{};
  if (ApproximatelyZero(stick.SqrMagnitude())) {
    if (_isMovement) TrySetMovementToAnimator(0);
  } else {
    _isMovement = true;
    // Only the sign of x is used, as the speed comes from the whole stick's length: (0.3, 0.4)
    // walks toward +x at multiplier 0.5.
    Vector3 side{stick.x > 0.00001f ? 1.0f : stick.x < -0.00001f ? -1.0f : 0.0f, 0, 0};
    Vector3 direction = owner->Dimension().GetProjectedDirection(side, GetTransform().Position());
    if (MovementOverrider* overrider = _movementOverrider.Get())
      overrider->OnMove(stick, direction, deltaTime);
    else
      Move(direction, deltaTime, stick.Magnitude());
    if (_isReleasingOverrider) ReleaseOverrider();
  }
  if (_isOnGround) {
    _currentGravity = 0;
  } else {
    float g = engine::Physics::Gravity().y;
    // Guards the division by g below.
    if (g != 0) {
      // Equals 5 * deltaTime * (g - _currentGravity), so the step shrinks as the fall nears g.
      // With g = -9.81 and a 0.02 s frame, the first step from rest adds -0.981 and a step from
      // half of g adds about -0.49.
      _currentGravity += g * deltaTime * 5 * (1 - _currentGravity / g);
      // A long frame can overshoot: 0.5 s from rest would give 2.5 times g, which is cut back to
      // g.
      _currentGravity = std::clamp(_currentGravity, -std::fabs(g), std::fabs(g));
    }
  }
  Move(Vector3{0, _currentGravity, 0}, deltaTime);
}

void PlayerMovement::FixedUpdate() {
  if (auto* controller = _characterController.Get()) _isOnGround = controller->IsGrounded();
}

MovementOverrider* PlayerMovement::OverriderOf(engine::Collider* other) {
  engine::GameObject* zone = Character::ZoneObject(other);
  return zone ? zone->GetComponent<MovementOverrider>() : nullptr;
}

void PlayerMovement::OnTriggerEnter(engine::Collider* other) {
  MovementOverrider* overrider = OverriderOf(other);
  if (!overrider) return;
  MovementOverrider* current = _movementOverrider.Get();
  // Meeting the current zone again cancels a pending release and repeats the enter call, but skips
  // TakeOverrider because the path event is already subscribed.
  if (current == overrider) {
    _isReleasingOverrider = false;
    overrider->OnCharacterEnter(this);
    return;
  }
  if (current) {
    if (current->IsOverrided()) return;
    ReleaseOverrider();
  }
  TakeOverrider(overrider);
}

void PlayerMovement::OnTriggerExit(engine::Collider* other) {
  MovementOverrider* current = _movementOverrider.Get();
  // Exits from zones other than the current one are ignored, so leaving an earlier zone does not
  // drop the one entered after it.
  if (!current || current->IsOverrided() || OverriderOf(other) != current) return;
  ReleaseOverrider();
}

void PlayerMovement::OnDisable() { ReleaseOverrider(); }

void PlayerMovement::TakeOverrider(MovementOverrider* overrider) {
  _movementOverrider = engine::Ref<MovementOverrider>(overrider);
  _isReleasingOverrider = false;
  overrider->OnCharacterEnter(this);
  overrider->onPathStateChanged.Add<&PlayerMovement::OnOverridedPathStateChanged>(this);
}

void PlayerMovement::ReleaseOverrider() {
  _isReleasingOverrider = false;
  MovementOverrider* current = _movementOverrider.Get();
  // The reference and the subscription are both gone before OnCharacterExit runs, so code called
  // from there sees no current overrider and a path event raised there no longer reaches this
  // player.
  _movementOverrider = {};
  if (!current) return;
  current->onPathStateChanged.Remove<&PlayerMovement::OnOverridedPathStateChanged>(this);
  current->OnCharacterExit(this);
}

void PlayerMovement::OnOverridedPathStateChanged(bool isOverrided, AnimationInstaller* animationInstaller) {
  // Only sets a flag, since releasing here would unsubscribe this handler while its own event is
  // being raised. It is set before the early return, so the release works without an installer
  // too.
  _isReleasingOverrider = !isOverrided;
  Character* owner = Owner();
  auto* animations = owner ? owner->GetComponent<AnimationsController>() : nullptr;
  if (!animationInstaller || !animations) return;
  if (isOverrided)
    animationInstaller->BeginValue(*animations);
  else
    animationInstaller->StopValue(*animations);
}

void PlayerMovement::Move(const Vector3& direction, float deltaTime, float speedMultiply) {
  // With a maximum speed of 3 and a multiplier of 0.5 a unit direction gives velocity 1.5, or 0.03
  // units in a 0.02 s frame.
  Vector3 velocity = direction * (_maxMovementSpeed * speedMultiply);
  Move(velocity, deltaTime);
  RotateVisual(velocity, deltaTime);
  TrySetMovementToAnimator(speedMultiply);
}

void PlayerMovement::Move(const Vector3& velocity, float deltaTime) {
  engine::CharacterController* controller = _characterController.Get();
  if (controller && controller->Enabled()) controller->Move(velocity * deltaTime);
}

void PlayerMovement::MoveToPosition(const Vector3& position, float deltaTime, float movementValue) {
  // Must precede SetPosition, because the facing comes from the difference between the old and new
  // positions.
  RotateVisual(position - GetTransform().Position(), deltaTime);
  GetTransform().SetPosition(position);
  TrySetMovementToAnimator(movementValue);
}

void PlayerMovement::RotateVisual(const Vector3& movementDirection, float deltaTime) {
  Vector3 flat{movementDirection.x, 0, movementDirection.z};
  engine::GameObject* visual = _visual.Get();
  // A purely vertical or zero move has no heading to look along, so the visual keeps its rotation.
  if (!visual || flat.SqrMagnitude() == 0) return;
  engine::Transform& t = visual->GetTransform();
  // Turns by a share of the remaining angle: speed 10 and a 0.02 s frame cover a fifth of it, so
  // the turn eases out.
  t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), engine::Quaternion::LookRotation(flat.Normalized()),
                                          _rotationSpeed * deltaTime));
}

}  // namespace Game::Scripts::Runtime::Characters
