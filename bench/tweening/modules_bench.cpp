// Tween modules: 10,000 never-ending tweens on the per-frame engine, each moving its own
// object's transform (world space, linear ease) through a PositionModule, reported per tween
// update, module write included; and creating 64,000 tweens that each write a float through a
// ValueModule, once the pools are warm (the allocations per creation are the figure).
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
#include "tweening/modules/value_module.h"
#include "tweening/tween.h"

namespace {

using namespace corvane::Tweening::Runtime;
using tweening_bench::DT;
using tweening_bench::TWEENS;

void BM_PositionModuleFrame(benchmark::State& state) {
  auto driver = tweening_bench::StartDriver();
  std::vector<engine::GameObject*> objects;
  objects.reserve(TWEENS);
  std::vector<TweenHandle> handles;
  handles.reserve(TWEENS);
  for (int i = 0; i < TWEENS; ++i) {
    engine::GameObject* o = engine::GameObject::Create("moved");
    o->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    objects.push_back(o);
    TweenHandle h =
        Tween::Create(1.0f + 0.001f * static_cast<float>(i), 0.0f, -1, LoopType::PingPong, &Easing::Linear, false);
    h.AddModule(PositionModule::Get(o, engine::Vector3{static_cast<float>(i), 1, 0})).Push(UpdateType::Update);
    handles.push_back(std::move(h));
  }
  const std::vector<tweening_bench::Position> before = tweening_bench::Positions(handles);
  std::vector<float> heights;
  for (engine::GameObject* o : objects) heights.push_back(o->GetTransform().Position().y);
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
  // Every tween moved on, and its module moved its object (an object is back where it was only
  // when its tween ended an even cycle in the last frame).
  int moved = 0, back = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Tween* t = handles[i].GetValue();
    const bool atStart = t && t->CurrentLoopCount() % 2 == 1 && t->Time() == 0.0f;
    moved += objects[i]->GetTransform().Position().y != heights[i];
    back += atStart;
  }
  if (tweening_bench::Progressed(handles, before) != TWEENS || moved + back < TWEENS)
    state.SkipWithError("a tween or its object did not move in the timed frames");
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] = elapsed / frames;
  state.counters["ns_per_tween_update"] = elapsed / (frames * TWEENS);
  state.counters["running"] = engine.RunningCount();
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_PositionModuleFrame)->Unit(benchmark::kMicrosecond);

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// Batches of 64,000 tweens of one frame, each writing its own float through a ValueModule;
// a warm-up batch first, then each timed batch is created, pushed and stepped to its end.
void BM_ValueModuleCreateAndPush(benchmark::State& state) {
  constexpr int BATCH = 64000;
  auto driver = tweening_bench::StartDriver(BATCH);
  auto& engine = dynamic_cast<UpdateEngine&>(TweenEngines::GetEngine(UpdateType::Update));
  std::vector<float> values(BATCH, 0.0f);
  auto batch = [&values] {
    for (float& v : values) {
      float* target = &v;
      Tween::Create(DT)
          .AddModule(ValueModule<float>::Get([target] { return *target; }, [target](float x) { *target = x; },
                                             &Lerp, 1.0f))
          .Push(UpdateType::Update);
    }
  };
  auto finish = [&engine, &values] {
    engine.UpdateTweens(DT, DT);
    bool done = engine.RunningCount() == 0;
    for (float& v : values) {
      done = done && v == 1.0f;
      v = 0.0f;
    }
    return done;
  };
  batch();
  bool done = finish();
  std::size_t allocations = 0;
  for (auto _ : state) {
    {
      testing_support::AllocationCounter counter;
      batch();
      allocations += counter.Count();
    }
    state.PauseTiming();
    done = finish() && done;
    state.ResumeTiming();
  }
  if (!done) state.SkipWithError("a batch did not write every value to its goal");
  const double tweens = static_cast<double>(state.iterations()) * BATCH;
  state.counters["ns_per_tween"] = benchmark::Counter(tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_tween"] = static_cast<double>(allocations) / tweens;
}
BENCHMARK(BM_ValueModuleCreateAndPush)->Unit(benchmark::kMillisecond);

}  // namespace
