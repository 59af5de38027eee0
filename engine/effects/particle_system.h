// Particle effects: a fixed-capacity buffer of particles with position, velocity and lifetime,
// emitted over time or in bursts and simulated each frame in local, world or a custom space.
// Readers (followers, the front-end) copy particles out and may write them back.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  float size = 0.1f;
  Color color = Color::White();
};

enum class SimulationSpace { Local = 0, World = 1, Custom = 2 };


class ParticleSystem : public Component {
 public:
  static constexpr int MAX_CAPACITY = 4096;

  bool playOnAwake = true;
  bool looping = true;
  float duration = 1.0f;
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 0.1f;
  Color startColor = Color::White();
  float emissionRate = 10.0f;  // particles per second while playing
  float shapeRadius = 0.0f;    // particles start within this sphere
  Vector3 gravity;
  int maxParticles = 100;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  Ref<GameObject> customSimulationSpace;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("playOnAwake", &ParticleSystem::playOnAwake).Add("looping", &ParticleSystem::looping);
    f.Add("duration", &ParticleSystem::duration).Add("startLifetime", &ParticleSystem::startLifetime);
    f.Add("startSpeed", &ParticleSystem::startSpeed).Add("startSize", &ParticleSystem::startSize);
    f.Add("startColor", &ParticleSystem::startColor).Add("emissionRate", &ParticleSystem::emissionRate);
    f.Add("shapeRadius", &ParticleSystem::shapeRadius).Add("gravity", &ParticleSystem::gravity);
    f.Add("maxParticles", &ParticleSystem::maxParticles).Add("simulationSpace", &ParticleSystem::simulationSpace);
    f.Add("customSimulationSpace", &ParticleSystem::customSimulationSpace);
  }

  void Play();
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Emits count particles at once (up to the capacity).
  void Emit(int count);
  bool IsPlaying() const { return _playing; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  // Copies up to max live particles into out; returns how many.
  int GetParticles(Particle* out, int max) const;
  // Replaces the first count particles (count is clamped to the live count).
  void SetParticles(const Particle* in, int count);
  const std::vector<Particle>& Particles() const { return _particles; }
  // Simulates dt seconds (the per-frame call uses the frame's delta).
  void Simulate(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int Capacity() const;
  std::vector<Particle> _particles;
  float _time = 0;
  float _emitCarry = 0;
  bool _playing = false;
};

}  // namespace engine
