// Walking on level 1's navigation mesh: a frame of 50 shoppers walking between the door and
// the shelves of both floors (path queries as they arrive and set out again, steering,
// crossings of the staircase and the floor hole, smoothing, procedural walk and hand rigs),
// and one path query from the door to the farthest shelf (the bread shelf upstairs).
#include <benchmark/benchmark.h>

#include "engine/driver.h"
#include "engine/navigation/nav_mesh.h"
#include "game/characters/ai_movement.h"
#include "tests/game/characters/store_level.h"
#include "tests/testing/alloc_counter.h"

namespace {
using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::Characters::AiMovement;

constexpr engine::Vector3 STOPS[] = {store_level::DOOR, store_level::APPLE_SHELF, store_level::MILK_SHELF,
                                      store_level::JUICE_SHELF, store_level::BREAD_SHELF};
constexpr int STOP_COUNT = sizeof(STOPS) / sizeof(STOPS[0]);

struct Walker {
  AiMovement* movement;
  int next;
  void Go() {
    next = (next + 1) % STOP_COUNT;
    (void)movement->SetDestination(STOPS[next], [this] { Go(); });
  }
};

void BM_FiftyShoppersWalkingFrame(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  store_level::LoadContent();
  store_level::Build();
  std::vector<Walker> walkers(50);
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* shopper = store_level::Shopper(STOPS[i % STOP_COUNT]);
    walkers[static_cast<std::size_t>(i)] = {shopper->GetComponent<Character>()->GetModule<AiMovement>(), i % STOP_COUNT};
    walkers[static_cast<std::size_t>(i)].Go();
  }
  driver.Steps(120);
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    driver.Step(1.0f / 60.0f);
    allocations += counter.Count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FiftyShoppersWalkingFrame)->Unit(benchmark::kMicrosecond);

// The same 50 shoppers walking the ground floor only, between the door and the shelves
// there: no arrivals, no crossings in the measured frames. This is the steady frame.
void BM_FiftyShoppersSteadyWalkingFrame(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  store_level::LoadContent();
  store_level::Build();
  std::vector<AiMovement*> walkers;
  auto sendAll = [&] {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      engine::Vector3 at = walkers[i]->GetTransform().Position();
      (void)walkers[i]->SetDestination(at.x < 0 ? store_level::JUICE_SHELF + engine::Vector3{8, 0, 0} : store_level::DOOR, nullptr);
    }
  };
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* shopper = store_level::Shopper({store_level::DOOR.x + 0.2f * i, 0, 0});
    walkers.push_back(shopper->GetComponent<Character>()->GetModule<AiMovement>());
  }
  sendAll();
  driver.Steps(10);
  std::size_t allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 300 == 0) {  // turn round before anyone arrives, outside the timing
      state.PauseTiming();
      sendAll();
      state.ResumeTiming();
    }
    testing_support::AllocationCounter counter;
    driver.Step(1.0f / 60.0f);
    allocations += counter.Count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FiftyShoppersSteadyWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_PathQueryDoorToFarthestShelf(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  store_level::LoadContent();
  engine::NavMeshSurface* surface = store_level::Build();
  std::vector<engine::PathCorner> corners;
  corners.reserve(64);
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    bool found = surface->Mesh().FindPath(store_level::DOOR, store_level::BREAD_SHELF, corners);
    allocations += counter.Count();
    benchmark::DoNotOptimize(found);
  }
  state.counters["corners"] = static_cast<double>(corners.size());
  state.counters["allocs/query"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PathQueryDoorToFarthestShelf)->Unit(benchmark::kMicrosecond);

}  // namespace
