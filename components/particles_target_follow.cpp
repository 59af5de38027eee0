/*
 * Steers live particles toward one target position per frame. OnEnable finds the particle system
 * on the same object and sizes the buffers; LateUpdate reads the particles into them, gets the
 * target through FinalTargetPosition and ToSimulationSpace, blends each particle and writes them
 * back. HasValidPositionSource gates that path, which lets the camera cases use their cameras
 * unchecked. The start positions carry over between frames, while the particle buffers are
 * refilled each time.
 */
#include "components/particles_target_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

ParticlesTargetFollow::ParticlesTargetFollow()
    : _positionOverLifetime(std::vector<engine::Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}}) {}

void ParticlesTargetFollow::SetMaxParticlesCount(int count) {
  count = engine::Mathf::Clamp(count, 0, MAX_PARTICLES_COUNT);
  if (count == _maxParticlesCount) return;
  _maxParticlesCount = count;
  SizeBuffers();
}

void ParticlesTargetFollow::SetPositionOverride(PositionOverrideCallback callback) {
  _positionOverride = std::move(callback);
  _positionOverrideType = _positionOverride ? OverrideType::Scripted : OverrideType::None;
}

void ParticlesTargetFollow::SizeBuffers() {
  // Clamped here as well because the declared field can be filled without the setter: a stored 600
  // gives 512 slots. Assigning also wipes the recorded start positions.
  auto n = static_cast<std::size_t>(engine::Mathf::Clamp(_maxParticlesCount, 0, MAX_PARTICLES_COUNT));
  _particles.assign(n, {});
  _startPositions.assign(n, {});
  _linkedParticles.assign(n, {});
}

void ParticlesTargetFollow::OnEnable() {
  _targetedParticleSystem = GetComponent<engine::ParticleSystem>();
  SizeBuffers();
}

bool ParticlesTargetFollow::HasValidPositionSource() const {
  switch (_positionOverrideType) {
    case OverrideType::None: return Target() != nullptr;
    // A callback is enough here; it may be handed a null target.
    case OverrideType::Scripted: return static_cast<bool>(_positionOverride);
    case OverrideType::CameraToCamera: return CameraA() && CameraB() && Target();
    case OverrideType::CameraProjection: return CameraB() && Target();
  }
  return false;
}

engine::Vector3 ParticlesTargetFollow::OnEffectPlane(const engine::Camera& camera, const engine::Vector3& viewport) const {
  engine::Ray ray = camera.ViewportPointToRay(viewport);
  engine::Vector3 normal = -camera.GetTransform().Forward();
  float denominator = engine::Vector3::Dot(normal, ray.direction);
  // A ray almost parallel to the plane has no usable intersection and would make the division blow
  // up, so its origin stands in.
  if (std::fabs(denominator) < 1e-6f) return ray.origin;
  // For a camera at the origin facing +z and the effect at z = 5, the normal is (0, 0, -1) and the
  // straight ray gives -5 / -1 = 5.
  float distance = engine::Vector3::Dot(normal, GetTransform().Position() - ray.origin) / denominator;
  return ray.GetPoint(distance);
}

engine::Vector3 ParticlesTargetFollow::FinalTargetPosition() const {
  engine::Component* target = Target();
  engine::Vector3 p = target ? target->GetTransform().Position() : engine::Vector3{};
  switch (_positionOverrideType) {
    case OverrideType::None: return p;
    case OverrideType::Scripted: return _positionOverride ? _positionOverride(target) : p;
    case OverrideType::CameraToCamera: {
      engine::Vector3 viewport = CameraA()->WorldToViewportPoint(p);
      if (!_keepProjectionDistance) return CameraB()->ViewportToWorldPoint(viewport);
      return OnEffectPlane(*CameraB(), viewport);
    }
    case OverrideType::CameraProjection: return OnEffectPlane(*CameraB(), CameraB()->WorldToViewportPoint(p));
  }
  return p;
}

engine::Vector3 ParticlesTargetFollow::ToSimulationSpace(const engine::Vector3& world) const {
  engine::ParticleSystem* ps = _targetedParticleSystem.Get();
  switch (ps->simulationSpace) {
    case engine::SimulationSpace::Local: return ps->GetTransform().InverseTransformPoint(world);
    case engine::SimulationSpace::Custom:
      // A custom space with no object set falls back to world coordinates.
      if (engine::GameObject* space = ps->customSimulationSpace.Get()) return space->GetTransform().InverseTransformPoint(world);
      return world;
    case engine::SimulationSpace::World: return world;
  }
  return world;
}

void ParticlesTargetFollow::Play() {
  if (engine::ParticleSystem* ps = _targetedParticleSystem.Get()) ps->Play();
}

void ParticlesTargetFollow::Play(int count) {
  if (engine::ParticleSystem* ps = _targetedParticleSystem.Get()) ps->Emit(count);
}

void ParticlesTargetFollow::LateUpdate() {
  engine::ParticleSystem* ps = _targetedParticleSystem.Get();
  if (!ps || ps->ParticleCount() == 0 || !HasValidPositionSource()) return;
  engine::Vector3 target = ToSimulationSpace(FinalTargetPosition());
  int max = static_cast<int>(_particles.size());
  int count = ps->GetParticles(_particles.data(), max);
  engine::ParticleSystem* linked = _linkedParticleSystem.Get();
  int linkedCount = linked ? linked->GetParticles(_linkedParticles.data(), max) : 0;

  for (int i = 0; i < count; ++i) {
    engine::Particle& p = _particles[static_cast<std::size_t>(i)];
    engine::Vector3& start = _startPositions[static_cast<std::size_t>(i)];
    // Age runs from 0 at birth to 1 at death; a lifetime of zero or less counts as fully aged,
    // which also avoids dividing by it.
    float age = p.startLifetime > 0 ? engine::Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
    if (age > _followFromLifetime) {
      // Rescales the remaining life to 0..1: with following from 0.2, an age of 0.6 gives 0.4 /
      // 0.8 = 0.5.
      float u = _followFromLifetime >= 1 ? 0.0f : engine::Mathf::Clamp01((age - _followFromLifetime) / (1.0f - _followFromLifetime));
      float k = engine::Mathf::Clamp(_positionOverLifetime.Evaluate(u), -2.0f, 2.0f);
      // Blends from the recorded start rather than the current position, so the curve value alone
      // decides the place and nothing accumulates over frames.
      p.position = start + (target - start) * k;
    } else {
      // Overwritten each frame until following begins, so it ends up holding the last position
      // before that.
      start = p.position;
    }
    if (i < linkedCount) {
      _linkedParticles[static_cast<std::size_t>(i)].position = p.position;
      _linkedParticles[static_cast<std::size_t>(i)].remainingLifetime = p.remainingLifetime;
    }
  }
  ps->SetParticles(_particles.data(), count);
  // Takes the smaller count, so only linked entries that received a position in this pass are
  // handed back.
  if (linked) linked->SetParticles(_linkedParticles.data(), std::min(count, linkedCount));
}

ENGINE_REGISTER_TYPE(ParticlesTargetFollow, "ParticlesTargetFollow");

}  // namespace corvane::Components::Runtime
