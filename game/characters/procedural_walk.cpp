/*
 * Poses the visual in LateUpdate as an offset from the rest pose that Awake stored, so offsets
 * never pile up from frame to frame. Two animator parameters set the size of the motion. The
 * shared _phase drives bob and sway, which keeps them in step; lean depends on the parameters
 * alone.
 */
#include "game/characters/procedural_walk.h"

#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(ProceduralWalk, "ProceduralWalk");

namespace {
constexpr float TWO_PI = 6.2831853f;
// A slow walk still steps visibly instead of creeping through its cycle.
constexpr float MIN_STEP_RATE = 0.35f;
}  // namespace

void ProceduralWalk::Awake() {
  if (!_animator) _animator = GetGameObject()->GetComponentInParent<engine::Animator>();
  if (engine::GameObject* visual = _visual.Get()) {
    _restPosition = visual->GetTransform().LocalPosition();
    _restRotation = visual->GetTransform().LocalRotation();
  }
  _movementHash = engine::Animator::StringToHash(_movementKey);
  _stairsHash = engine::Animator::StringToHash(_stairsKey);
}

void ProceduralWalk::LateUpdate() {
  engine::GameObject* visual = _visual.Get();
  engine::Animator* animator = _animator.Get();
  if (!visual || !animator) return;
  float walking = engine::Mathf::Clamp01(animator->GetFloat(_movementHash));
  float stairs = engine::Mathf::Clamp01(animator->GetFloat(_stairsHash));
  float intensity = std::max(walking, stairs);
  if (intensity > 0.001f) {
    // At intensity 0.1 the cycle runs at the 0.35 rate, while bob and sway stay at a tenth of
    // their size.
    _phase += engine::Time::DeltaTime() * _stepsPerSecond * TWO_PI * std::max(intensity, MIN_STEP_RATE);
    // The wrap spans two full sine periods, so the pose doesn't jump and _phase stays small enough
    // for float precision.
    _phase = std::fmod(_phase, TWO_PI * 2);
  }
  // Two bobs per cycle (one per step), a sway from side to side once per cycle.
  float bob = std::fabs(std::sin(_phase)) * _bobHeight * intensity;
  float sway = std::sin(_phase) * _swayDegrees * intensity;
  // With the default 10 degrees, walking 1 leans 10, stairs 1 alone leans 5, and both together 15.
  float lean = _leanDegrees * walking + _leanDegrees * 0.5f * stairs;
  engine::Transform& t = visual->GetTransform();
  t.SetLocalPosition(_restPosition + engine::Vector3{0, bob, 0});
  t.SetLocalRotation(_restRotation * engine::Quaternion::Euler(lean, 0, sway));
}

}  // namespace Game::Scripts::Runtime::Characters
