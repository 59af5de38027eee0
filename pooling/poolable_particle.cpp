/*
 * Watches a particle system once a frame and releases its element on the change from alive to not
 * alive; the pool callbacks reset that tracking for each use.
 */
#include "pooling/poolable_particle.h"

#include "engine/type_registration.h"

namespace corvane::Pooling::Runtime {

ENGINE_REGISTER_TYPE(PoolableParticle, "PoolableParticle");
ENGINE_REGISTER_TYPE(ParticlePoolObject, "ParticlePoolObject");

void PoolableParticle::Awake() { _particleSystem = GetComponent<engine::ParticleSystem>(); }

void PoolableParticle::OnGetInPool() {
  _released = false;
  _wasAlive = false;
}

void PoolableParticle::OnReleaseInPool() {
  _released = true;
  _wasAlive = false;
}

void PoolableParticle::LateUpdate() {
  engine::ParticleSystem* system = _particleSystem.Get();
  if (!system) return;
  bool alive = system->IsAlive();
  // A system that has not been seen alive since Get() does not count as stopped.
  bool stopped = _wasAlive && !alive;
  _wasAlive = alive;
  if (stopped && !_released) ReturnToPool();
}

}  // namespace corvane::Pooling::Runtime
