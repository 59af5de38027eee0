// A pooled particle effect that returns itself to its pool when its particle system stops
// (played out, no particle left), unless it has been released already. ParticlePoolObject is
// the pool asset of such effects.
//
// Decision: the engine's particle system has no stop callback; the stop is seen after the
// frame's updates, as the system going from alive to not alive.
#pragma once

#include "engine/effects/particle_system.h"
#include "pooling/pool_element_behaviour.h"
#include "pooling/pool_object.h"

namespace corvane::Pooling::Runtime {

class PoolableParticle : public PoolElementBehaviour {
 public:

  engine::ParticleSystem* ParticleSystem() const { return _particleSystem.Get(); }
  bool Released() const { return _released; }

  void OnGetInPool() override;
  void OnReleaseInPool() override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  bool _released = false;
  bool _wasAlive = false;
};

class ParticlePoolObject : public PoolObject<PoolableParticle> {};

}  // namespace corvane::Pooling::Runtime
