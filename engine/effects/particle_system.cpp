/*
 * Ages, moves and emits particles in a vector that emission fills no further than Capacity().
 * Update hands the frame's delta to Simulate, which treats the existing particles first and emits
 * last, so new ones are not aged until the next call. Stop without clearing lets live particles
 * run out, and Play restarts the clock but keeps them.
 */
#include "engine/effects/particle_system.h"

#include "engine/random.h"
#include "engine/time.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(ParticleSystem, "ParticleSystem");

int ParticleSystem::Capacity() const { return Mathf::Clamp(maxParticles, 0, MAX_CAPACITY); }

void ParticleSystem::Awake() {
  _particles.reserve(static_cast<std::size_t>(Capacity()));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (_particles.capacity() < static_cast<std::size_t>(Capacity())) _particles.reserve(static_cast<std::size_t>(Capacity()));
  _playing = true;
  _time = 0;
  _emitCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && ParticleCount() < Capacity(); ++i) {
    Particle p;
    Vector3 dir{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    dir = dir.Normalized();
    // Without a usable direction the particle would get no start velocity, so it goes up.
    if (dir.SqrMagnitude() == 0) dir = Vector3::Up();
    Vector3 local = dir * (shapeRadius * Random::Value());
    p.position = simulationSpace == SimulationSpace::World && GetGameObject() ? GetTransform().TransformPoint(local) : local;
    p.velocity = dir * startSpeed;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    _particles.push_back(p);
  }
}

int ParticleSystem::GetParticles(Particle* out, int max) const {
  int n = std::min(max, ParticleCount());
  for (int i = 0; i < n; ++i) out[i] = _particles[static_cast<std::size_t>(i)];
  return n;
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
  int n = std::min(count, ParticleCount());
  for (int i = 0; i < n; ++i) _particles[static_cast<std::size_t>(i)] = in[i];
}

void ParticleSystem::Simulate(float dt) {
  for (auto& p : _particles) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so gravity already acts on this step's move.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!_playing) return;
  _time += dt;
  // A system that is not looping ends here before emitting, so its last step adds no particles.
  if (!looping && _time >= duration) {
    _playing = false;
    return;
  }
  // The fraction carries over between steps: at rate 10 and dt 0.0625 the carry is 0.625 and emits
  // none, then 1.25 emits one and keeps 0.25. Whole particles that find no room are dropped, not
  // owed.
  _emitCarry += emissionRate * dt;
  int whole = static_cast<int>(_emitCarry);
  _emitCarry -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

}  // namespace engine
