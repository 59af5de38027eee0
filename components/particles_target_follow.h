// Particles that fly to a target: after followFromLifetime of its life, each particle of the
// effect on this object moves from where it was at that age toward the target, by the amount
// positionOverLifetime gives over the rest of its life (clamped to -2..2; 1 is the target).
// A linked effect's particles copy the positions and remaining lifetimes.
//
// The target position is the target's world position, or:
//   Scripted          a callback's result for the target;
//   CameraToCamera    the point seen in camera B where camera A sees the target (at A's depth,
//                     or with keepProjectionDistance on the plane of this effect facing B);
//   CameraProjection  the point on camera B's line of sight to the target, on that plane.
// Particles are handled in the effect's simulation space, at most maxParticlesCount of them,
// in buffers sized once (no allocation per frame).
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/effects/particle_system.h"
#include "engine/fields.h"
#include "engine/render/camera.h"
#include "mvvm/component_reference.h"

namespace corvane::Components::Runtime {

class ParticlesTargetFollow final : public engine::Component {
 public:
  static constexpr int MAX_PARTICLES_COUNT = 512;

  enum class OverrideType { None = 0, Scripted = 1, CameraToCamera = 2, CameraProjection = 3 };
  using PositionOverrideCallback = std::function<engine::Vector3(engine::Component* target)>;

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("target", &ParticlesTargetFollow::_target)
        .Add("positionOverrideType", &ParticlesTargetFollow::_positionOverrideType)
        .Add("cameraA", &ParticlesTargetFollow::_cameraA)
        .Add("cameraB", &ParticlesTargetFollow::_cameraB)
        .Add("keepProjectionDistance", &ParticlesTargetFollow::_keepProjectionDistance)
        .Add("maxParticlesCount", &ParticlesTargetFollow::_maxParticlesCount)
        .Add("followFromLifetime", &ParticlesTargetFollow::_followFromLifetime)
        .Add("positionOverLifetime", &ParticlesTargetFollow::_positionOverLifetime)
        .Add("linkedParticleSystem", &ParticlesTargetFollow::_linkedParticleSystem);
  }

  ParticlesTargetFollow();

  engine::Component* Target() const { return _target.Reference(); }
  void SetTarget(engine::Component* target) { _target.SetDirectReference(target); }
  engine::Camera* CameraA() const { return _cameraA.Reference(); }
  void SetCameraA(engine::Camera* camera) { _cameraA.SetDirectReference(camera); }
  engine::Camera* CameraB() const { return _cameraB.Reference(); }
  void SetCameraB(engine::Camera* camera) { _cameraB.SetDirectReference(camera); }
  bool KeepProjectionDistance() const { return _keepProjectionDistance; }
  void SetKeepProjectionDistance(bool keep) { _keepProjectionDistance = keep; }
  int MaxParticlesCount() const { return _maxParticlesCount; }
  // Clamped to 0..MAX_PARTICLES_COUNT; a changed maximum sizes the buffers again.
  void SetMaxParticlesCount(int count);
  float FollowFromLifetime() const { return _followFromLifetime; }
  void SetFollowFromLifetime(float fraction) { _followFromLifetime = engine::Mathf::Clamp01(fraction); }
  const engine::AnimationCurve& PositionOverLifetime() const { return _positionOverLifetime; }
  void SetPositionOverLifetime(engine::AnimationCurve curve) { _positionOverLifetime = std::move(curve); }
  engine::ParticleSystem* TargetedParticleSystem() const { return _targetedParticleSystem.Get(); }
  void SetLinkedParticleSystem(engine::ParticleSystem* linked) { _linkedParticleSystem = linked; }
  OverrideType PositionOverrideType() const { return _positionOverrideType; }
  void SetPositionOverrideType(OverrideType type) { _positionOverrideType = type; }
  const PositionOverrideCallback& PositionOverride() const { return _positionOverride; }
  // A callback switches to Scripted, none to None.
  void SetPositionOverride(PositionOverrideCallback callback);

  bool HasValidPositionSource() const;
  engine::Vector3 FinalTargetPosition() const;

  void Play();
  void Play(int count);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void SizeBuffers();
  // The point on camera's ray through viewport that lies on the plane of this effect facing
  // the camera.
  engine::Vector3 OnEffectPlane(const engine::Camera& camera, const engine::Vector3& viewport) const;
  engine::Vector3 ToSimulationSpace(const engine::Vector3& world) const;

  MVVM::Runtime::ComponentReference<engine::Component> _target;
  OverrideType _positionOverrideType = OverrideType::None;
  MVVM::Runtime::ComponentReference<engine::Camera> _cameraA;
  MVVM::Runtime::ComponentReference<engine::Camera> _cameraB;
  bool _keepProjectionDistance = false;
  int _maxParticlesCount = 50;
  float _followFromLifetime = 0.2f;
  engine::AnimationCurve _positionOverLifetime;
  engine::Ref<engine::ParticleSystem> _linkedParticleSystem;

  engine::Ref<engine::ParticleSystem> _targetedParticleSystem;
  PositionOverrideCallback _positionOverride;
  std::vector<engine::Particle> _particles;
  std::vector<engine::Vector3> _startPositions;
  std::vector<engine::Particle> _linkedParticles;
};

}  // namespace corvane::Components::Runtime
