// Position modules on the per-frame engine: 10,000 never-ending tweens, each moving its own
// object's transform (world space, linear ease) through a PositionModule. Reports the cost of
// one tween update, module write included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/tweening/bench_support.h"
#include "engine/game_object.h"
#include "tests/testing/alloc_counter.h"
#include "tweening/easing/easing.h"
#include "tweening/engines/regular_engines.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/modules/position_module.h"
#include "tweening/tween.h"

namespace {

using namespace corvane::Tweening::Runtime;
using tweening_bench::DT;
using tweening_bench::TWEENS;

void BM_PositionModuleFrame(benchmark::State& state) {
  auto driver = tweening_bench::StartDriver();
  std::vector<engine::GameObject*> objects;
  objects.reserve(TWEENS);
  for (int i = 0; i < TWEENS; ++i) {
    engine::GameObject* o = engine::GameObject::Create("moved");
    o->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    objects.push_back(o);
    Tween::Create(1.0f + 0.001f * static_cast<float>(i), 0.0f, -1, LoopType::PingPong, &Easing::Linear, false)
        .AddModule(PositionModule::Get(o, engine::Vector3{static_cast<float>(i), 1, 0}))
        .Push(UpdateType::Update);
  }
  auto& engine = dynamic_cast<UpdateEngine&>(TweenEngines::GetEngine(UpdateType::Update));
  std::size_t allocations = 0;
  double elapsed = 0;
  {
    testing_support::AllocationCounter counter;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.UpdateTweens(DT, DT);
    elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    allocations = counter.Count();
  }
  benchmark::DoNotOptimize(objects.back()->GetTransform().Position());
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] = elapsed / frames;
  state.counters["ns_per_tween_update"] = elapsed / (frames * TWEENS);
  state.counters["running"] = engine.RunningCount();
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_PositionModuleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
