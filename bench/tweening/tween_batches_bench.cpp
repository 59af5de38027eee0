// Batches of float tweens on the per-frame engine, run to their end: n tweens (1,000, 10,000
// or 64,000), linear ease, stepped at 1/60 s, each writing its progress to its own float
// through an update callback. Two shapes: all of 1 s, finishing together ("steady"), or of
// 0.5 to 1.5 s in shuffled order, finishing at staggered times over the batch's frames.
// After a warm-up batch, each iteration runs five batches in a row, so a slowdown from the
// order in which earlier batches finished shows up as growth from the first to the fifth.
// Reported: ns per tween update (the step only; creation is counted apart), the same for
// the first and the fifth batch, the worst frame, the floor (a plain loop advancing n floats,
// timed in this binary) and the ratio to it, and the ns and allocations per creation (with
// its push) once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/tweening/bench_support.h"
#include "tests/testing/alloc_counter.h"
#include "tweening/engines/regular_engines.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/tween.h"

namespace {

using namespace corvane::Tweening::Runtime;
using tweening_bench::DT;

constexpr int BATCHES = 5;

struct BatchFigures {
  double stepNs = 0;
  double updates = 0;
  double worstFrameNs = 0;
  double creationNs = 0;
  std::size_t creationAllocations = 0;
  bool allReachedTheEnd = false;
};

void BM_TweenBatches(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool staggered = state.range(1) != 0;
  auto driver = tweening_bench::StartDriver(n);
  auto& engine = dynamic_cast<UpdateEngine&>(TweenEngines::GetEngine(UpdateType::Update));

  std::vector<float> durations(static_cast<std::size_t>(n), 1.0f);
  if (staggered) {
    for (int i = 0; i < n; ++i) durations[static_cast<std::size_t>(i)] = 0.5f + static_cast<float>(i) / static_cast<float>(n);
    std::shuffle(durations.begin(), durations.end(), std::mt19937(15));
  }
  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);

  auto runBatch = [&] {
    BatchFigures f;
    std::fill(out.begin(), out.end(), 0.0f);
    {
      testing_support::AllocationCounter counter;
      const auto creating = std::chrono::steady_clock::now();
      for (int i = 0; i < n; ++i) {
        float* target = &out[static_cast<std::size_t>(i)];
        Tween::Create(durations[static_cast<std::size_t>(i)])
            .AddOnUpdate([target](float p) { *target = p; })
            .Push(UpdateType::Update);
      }
      f.creationNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - creating).count();
      f.creationAllocations = counter.Count();
    }
    while (engine.RunningCount() > 0) {
      f.updates += engine.RunningCount();  // none is paused: each running tween is updated once
      auto start = std::chrono::steady_clock::now();
      engine.UpdateTweens(DT, DT);
      benchmark::DoNotOptimize(out.data());
      const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      f.stepNs += ns;
      f.worstFrameNs = std::max(f.worstFrameNs, ns);
    }
    // A linear tween's last update writes progress 1.
    f.allReachedTheEnd = std::all_of(out.begin(), out.end(), [](float v) { return v == 1.0f; });
    return f;
  };

  runBatch();  // warm-up: the pool, the engine's arrays and the tweens' lists
  BatchFigures total, first, fifth;
  bool reachedTheEnd = true;
  std::int64_t batches = 0;
  for (auto _ : state) {
    double iterationNs = 0;
    for (int b = 0; b < BATCHES; ++b) {
      const BatchFigures f = runBatch();
      iterationNs += f.stepNs;
      total.stepNs += f.stepNs;
      total.updates += f.updates;
      total.worstFrameNs = std::max(total.worstFrameNs, f.worstFrameNs);
      total.creationNs += f.creationNs;
      total.creationAllocations += f.creationAllocations;
      reachedTheEnd = reachedTheEnd && f.allReachedTheEnd;
      if (b == 0) {
        first.stepNs += f.stepNs;
        first.updates += f.updates;
      } else if (b == BATCHES - 1) {
        fifth.stepNs += f.stepNs;
        fifth.updates += f.updates;
      }
      ++batches;
    }
    state.SetIterationTime(iterationNs * 1e-9);
  }
  if (!reachedTheEnd || total.updates <= 0) state.SkipWithError("a batch ended with a tween short of its end");

  const double perUpdate = total.stepNs / total.updates;
  const double floor = tweening_bench::FloorNsPerValue(n, 200);
  state.counters["ns_per_update"] = perUpdate;
  state.counters["batch1_ns"] = first.stepNs / first.updates;
  state.counters["batch5_ns"] = fifth.stepNs / fifth.updates;
  state.counters["worst_frame_ms"] = total.worstFrameNs * 1e-6;
  state.counters["floor_ns"] = floor;
  state.counters["x_floor"] = perUpdate / floor;
  const double creations = static_cast<double>(batches) * n;
  state.counters["creation_ns"] = total.creationNs / creations;
  state.counters["allocs_per_creation"] = static_cast<double>(total.creationAllocations) / creations;
}
BENCHMARK(BM_TweenBatches)
    ->ArgNames({"tweens", "staggered"})
    ->ArgsProduct({{1000, 10000, 64000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
