// Hot paths of the user-interface components: number formatting, an animated dynamic text
// step, and a frame of 500 particles flying to a target.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "components/particles_target_follow.h"
#include "engine/driver.h"
#include "engine/effects/particle_system.h"
#include "engine/game_object.h"
#include "mvvm/applicators/big_numbers_formatter.h"
#include "mvvm/applicators/dynamic_text.h"
#include "tests/testing/alloc_counter.h"

namespace {
using namespace corvane::MVVM::Runtime::Applicators;

void BM_FormatDefault(benchmark::State& state) {
  double v = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumbersFormatter::FormatDefault(v, 2));
    v += 0.01;
  }
}
BENCHMARK(BM_FormatDefault);

void BM_BigNumbersFormat(benchmark::State& state) {
  BigNumbersFormatter f;
  double v = 1234567;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.Format(v, 0));
    v += 1001;
  }
}
BENCHMARK(BM_BigNumbersFormat);

// One animation step of a two-number text that rebuilds on every step.
void BM_DynamicTextAnimatedFrame(benchmark::State& state) {
  DynamicText::LerpSettings settings;
  settings.smoothTime = 1e9f;
  std::vector<DynamicText::TextBlockDefenition> defs{{"{a}", true, 0, true}, {"{b}", true, 2, true}};
  DynamicText text("Coins: {a}, gems: {b}", defs, settings, std::make_shared<NumbersFormatter>());
  std::array<corvane::MVVM::Runtime::Boxed, 2> values{corvane::MVVM::Runtime::Boxed(1e12), corvane::MVVM::Runtime::Boxed(1e9)};
  text.SetBlocksValues(values);
  text.Update(1);
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    text.Update(1);
    allocations += counter.Count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DynamicTextAnimatedFrame);

// A frame of a follower over 500 live particles, all past the age at which they follow. The
// lifetime is long enough to outlast any run and short enough that a frame's time still ages
// a particle in float precision.
void BM_ParticlesFollowFrame(benchmark::State& state) {
  constexpr int PARTICLES = 500;
  engine::Driver driver;
  driver.Start();
  auto* effect = engine::GameObject::Create("effect");
  effect->SetActive(false);
  auto* ps = effect->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->emissionRate = 0;
  ps->maxParticles = 512;
  ps->startLifetime = 2e4f;
  auto* follow = effect->AddComponent<corvane::Components::Runtime::ParticlesTargetFollow>();
  effect->SetActive(true);
  follow->SetMaxParticlesCount(512);
  follow->SetFollowFromLifetime(0);
  auto* target = engine::GameObject::Create("target")->AddComponent<engine::ParticleSystem>();
  target->GetTransform().SetPosition({3, 2, 0});
  follow->SetTarget(target);
  follow->Play(PARTICLES);
  driver.Steps(2);
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    driver.Step(1.0f / 60.0f);
    allocations += counter.Count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // Every particle is alive, has aged over the run and is past the age at which it follows.
  const float aged = (static_cast<float>(state.iterations()) + 2.0f) / 60.0f * 0.5f;
  const float followAge = follow->FollowFromLifetime();
  bool followed = ps->ParticleCount() == PARTICLES;
  for (const engine::Particle& p : ps->Particles()) {
    float age = 1.0f - p.remainingLifetime / p.startLifetime;
    followed = followed && p.startLifetime - p.remainingLifetime >= aged && age > followAge;
  }
  if (!followed) state.SkipWithError("the particles did not age into the follow");
}
BENCHMARK(BM_ParticlesFollowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
