// One frame of the loop with 10,000 active objects, each with a per-frame component.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/driver.h"
#include "engine/game_object.h"
#include "tests/testing/alloc_counter.h"

namespace {

constexpr int OBJECTS = 10000;

class Spinner : public engine::Component {
 public:
  long updates = 0;

 protected:
  void Update() override { ++updates; }
};

void BM_FrameWith10kObjects(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  std::vector<Spinner*> spinners;
  for (int i = 0; i < OBJECTS; ++i) spinners.push_back(engine::GameObject::Create("o")->AddComponent<Spinner>());
  driver.Steps(2);
  const long before = spinners.front()->updates;
  std::size_t allocations = 0;
  std::chrono::steady_clock::duration elapsed{};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    testing_support::AllocationCounter counter;
    driver.Step(1.0f / 60.0f);
    allocations += counter.Count();
    elapsed += std::chrono::steady_clock::now() - start;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  // The frame's wall time (the Time column) per object, as a plain number of nanoseconds.
  state.counters["ns/object"] =
      benchmark::Counter(static_cast<double>(std::chrono::nanoseconds(elapsed).count()) / (frames * OBJECTS));
  // Every object got its per-frame call in every frame.
  const long want = before + static_cast<long>(state.iterations());
  if (!std::all_of(spinners.begin(), spinners.end(), [&](const Spinner* s) { return s->updates == want; }))
    state.SkipWithError("not every object was updated in every frame");
}
BENCHMARK(BM_FrameWith10kObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
