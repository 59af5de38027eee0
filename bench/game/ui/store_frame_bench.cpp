// One store frame: the player's module stack walking with the stick held, the camera following,
// and 100 world-canvas widgets following objects that move every frame.
#include <benchmark/benchmark.h>

#include "engine/driver.h"
#include "tests/game/ui/store_frame.h"
#include "tests/testing/alloc_counter.h"

namespace {

void BM_PlayerAndWorldCanvasFrame(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  store_frame::StoreFrame frame;
  frame.Build(static_cast<int>(state.range(0)));
  driver.Steps(30);
  testing_support::AllocationCounter counter;
  for (auto _ : state) driver.Step(1.0f / 60.0f);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counter.Count()) / state.iterations());
  state.counters["widgets"] = static_cast<double>(frame.widgets.size());
}
BENCHMARK(BM_PlayerAndWorldCanvasFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
