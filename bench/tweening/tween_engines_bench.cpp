// Tween engine costs on one core: stepping 10,000 running tweens with an update callback on
// the per-frame engine and on the segmented engine, and creating and pushing a tween once the
// pool is warm. Each stepping benchmark also times the floor, a plain loop advancing 10,000
// floats, and reports its own cost as a multiple of that floor. After timing, each benchmark
// checks that the work it reports happened (the tweens moved on, the pushes took) and fails
// the run otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/tweening/bench_support.h"
#include "tests/testing/alloc_counter.h"
#include "tweening/easing/easing.h"
#include "tweening/engines/regular_engines.h"
#include "tweening/engines/segmented_engine.h"
#include "tweening/engines/tween_engines.h"
#include "tweening/tween.h"

namespace {

using namespace corvane::Tweening::Runtime;
using tweening_bench::DT;
using tweening_bench::Position;
using tweening_bench::Positions;
using tweening_bench::Progressed;
using tweening_bench::StartDriver;
using tweening_bench::TWEENS;

// Tweens that never end, each writing its eased progress to its own float; ease is a preset
// number (the benchmark's argument).
std::vector<TweenHandle> PushRunningTweens(UpdateType type, int ease, std::vector<float>& out) {
  out.assign(TWEENS, 0.0f);
  std::vector<TweenHandle> handles;
  handles.reserve(TWEENS);
  for (int i = 0; i < TWEENS; ++i) {
    float* target = &out[static_cast<std::size_t>(i)];
    TweenHandle h = Tween::Create(1.0f + 0.001f * static_cast<float>(i), 0.0f, -1, LoopType::PingPong,
                                  Easing::easingFuncs()[static_cast<std::size_t>(ease)], false);
    h.AddOnUpdate([target](float p) { *target = p; }).Push(type);
    handles.push_back(std::move(h));
  }
  return handles;
}

// Counters of a stepping benchmark: elapsed ns over its frames, perFrame tween updates each.
void Report(benchmark::State& state, double elapsed, double perFrame, std::size_t allocations) {
  const double frames = static_cast<double>(state.iterations());
  const double perTween = elapsed / (frames * perFrame);
  const double floor = tweening_bench::FloorNsPerValue(TWEENS, static_cast<int>(state.iterations()));
  state.counters["ns_per_frame"] = elapsed / frames;
  state.counters["ns_per_tween_update"] = perTween;
  state.counters["tweens_per_frame"] = perFrame;
  state.counters["floor_ns_per_value"] = floor;
  state.counters["x_floor"] = perTween / floor;
  state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_FloatLoopFloor(benchmark::State& state) {
  std::vector<float> values(TWEENS, 0.0f);
  for (auto _ : state) tweening_bench::AdvanceFloats(values);
  if (!(values.front() > 0.0f) || values.front() != values.back()) state.SkipWithError("the floor's values did not advance");
  state.counters["ns_per_value"] = benchmark::Counter(static_cast<double>(state.iterations()) * TWEENS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloatLoopFloor)->Unit(benchmark::kMicrosecond);

// One frame of the per-frame engine: all 10,000 tweens.
void BM_UpdateEngineFrame(benchmark::State& state) {
  auto driver = StartDriver();
  std::vector<float> out;
  std::vector<TweenHandle> handles = PushRunningTweens(UpdateType::Update, static_cast<int>(state.range(0)), out);
  auto& engine = dynamic_cast<UpdateEngine&>(TweenEngines::GetEngine(UpdateType::Update));
  const std::vector<Position> before = Positions(handles);
  std::size_t allocations = 0;
  double elapsed = 0;
  {
    testing_support::AllocationCounter counter;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      engine.UpdateTweens(DT, DT);
      benchmark::DoNotOptimize(out.data());
    }
    elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    allocations = counter.Count();
  }
  if (Progressed(handles, before) != TWEENS) state.SkipWithError("not every tween moved on in the timed frames");
  Report(state, elapsed, TWEENS, allocations);
  state.counters["running"] = engine.RunningCount();
}
// Argument: the ease preset (0 Easing.Linear, 3 Quadratic.InOut).
BENCHMARK(BM_UpdateEngineFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// One frame of the segmented engine: one segment of 50 of its 10,000 tweens, with the game
// clock advanced by a frame's time before each step, as the frame loop does.
void BM_SegmentedEngineFrame(benchmark::State& state) {
  auto driver = StartDriver();
  std::vector<float> out;
  std::vector<TweenHandle> handles = PushRunningTweens(UpdateType::Segmented, static_cast<int>(state.range(0)), out);
  auto& engine = dynamic_cast<SegmentedEngine&>(TweenEngines::GetEngine(UpdateType::Segmented));
  const double perFrame = static_cast<double>(engine.Segments().front().Count());
  const auto segments = static_cast<std::int64_t>(engine.Segments().size());
  const std::vector<Position> before = Positions(handles);
  std::size_t allocations = 0;
  double elapsed = 0;
  {
    testing_support::AllocationCounter counter;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      tweening_bench::AdvanceGameClock(*driver, DT);
      engine.Step();
      benchmark::DoNotOptimize(out.data());
    }
    elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    allocations = counter.Count();
  }
  // Each frame steps the next segment: every tween of the segments reached so far moved on.
  const std::int64_t reached = std::min<std::int64_t>(static_cast<std::int64_t>(state.iterations()), segments);
  if (Progressed(handles, before) != static_cast<int>(reached * static_cast<std::int64_t>(perFrame)))
    state.SkipWithError("the stepped segments' tweens did not all move on");
  Report(state, elapsed, perFrame, allocations);
  state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_SegmentedEngineFrame)->Arg(0)->Arg(3)->Unit(benchmark::kNanosecond);

// Create, add an update and a completion callback, push: batches of 1000, recycled between
// batches outside the timing.
void BM_CreateAndPush(benchmark::State& state) {
  auto driver = StartDriver();
  auto& engine = dynamic_cast<UpdateEngine&>(TweenEngines::GetEngine(UpdateType::Update));
  constexpr int BATCH = 1000;
  float sink = 0;
  auto batch = [&sink] {
    for (int i = 0; i < BATCH; ++i)
      Tween::Create(0.5f)
          .AddOnUpdate([&sink](float p) { sink += p; })
          .AddOnComplete([&sink]() { sink += 1; })
          .Push(UpdateType::Update);
  };
  auto recycle = [&engine] {
    engine.StopAll(false);
    engine.UpdateTweens(DT, DT);
  };
  batch();  // warm the pool and the tweens' lists
  recycle();
  std::size_t allocations = 0;
  std::int64_t pushed = 0;
  for (auto _ : state) {
    {
      testing_support::AllocationCounter counter;
      batch();
      allocations += counter.Count();
    }
    state.PauseTiming();
    pushed += engine.RunningCount();
    recycle();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sink);
  if (pushed != static_cast<std::int64_t>(state.iterations()) * BATCH)
    state.SkipWithError("not every created tween reached the engine");
  const double tweens = static_cast<double>(state.iterations()) * BATCH;
  state.counters["ns_per_tween"] = benchmark::Counter(tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_tween"] = static_cast<double>(allocations) / tweens;
}
BENCHMARK(BM_CreateAndPush)->Unit(benchmark::kMicrosecond);

}  // namespace
