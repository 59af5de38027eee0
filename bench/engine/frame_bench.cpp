// One frame of the loop with 10,000 active objects, each with a per-frame component.
#include <benchmark/benchmark.h>

#include "engine/driver.h"
#include "engine/game_object.h"
#include "tests/testing/alloc_counter.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1.0f; }
};

void BM_FrameWith10kObjects(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  driver.Steps(2);
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    driver.Step(1.0f / 60.0f);
    allocations += counter.Count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  state.counters["ns/object"] =
      benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith10kObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
