// The store's goods on one core: 500 items in flight at once (half jumping, half flying
// straight) towards a target that moves every frame, as whole frames of the game loop with the
// default segmented engine (one segment of 50 tweens stepped per frame); and a full 4 x 4 x 4
// grid taking an item out and putting it back, with the worst compaction (the front cell, so
// the 63 items behind it each start a straight flight) and with none (the last cell).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/world_item.h"
#include "tests/testing/alloc_counter.h"
#include "tweening/engines/segmented_engine.h"
#include "tweening/engines/tween_engines.h"

namespace {

using namespace Game::Scripts::Runtime::InventorySystem;
using corvane::Tweening::Runtime::SegmentedEngine;
using corvane::Tweening::Runtime::TweenEngines;
using corvane::Tweening::Runtime::UpdateType;
using engine::GameObject;
using engine::Vector3;

constexpr int ITEMS = 500;
constexpr float DT = 1.0f / 60.0f;

std::unique_ptr<engine::Driver> StartDriver() {
  engine::Log::SetQuiet(true);
  auto driver = std::make_unique<engine::Driver>();
  driver->Start();
  driver->Step(DT);
  return driver;
}

WorldItem* NewItem(Vector3 position) {
  GameObject* o = GameObject::Create("item");
  o->GetTransform().SetPosition(position);
  return o->AddComponent<WorldItem>();
}

// Nanoseconds per frame of the world as it is.
double FrameCost(engine::Driver& driver) {
  constexpr int FRAMES = 2000;
  auto start = std::chrono::steady_clock::now();
  driver.Steps(FRAMES, DT);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / FRAMES;
}

void BM_ItemsInFlightFrame(benchmark::State& state) {
  // The floor: the same world (500 items, a target) with nothing in flight.
  double floor = 0;
  {
    auto driver = StartDriver();
    GameObject::Create("target");
    for (int i = 0; i < ITEMS; ++i) NewItem({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
    floor = FrameCost(*driver);
  }
  auto driver = StartDriver();
  GameObject* target = GameObject::Create("target");
  const engine::Transform* t = &target->GetTransform();
  for (int i = 0; i < ITEMS; ++i) {
    WorldItem* item = NewItem({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
    auto at = [t] { return t->Position(); };
    auto facing = [t] { return t->Rotation(); };
    // Long enough that no flight ends while measured.
    if (i % 2)
      item->JumpTo(at, facing, Vector3::One(), 1.0f, 1.0e6f, nullptr);
    else
      item->TweenTo(at, facing, Vector3::One(), 1.0e6f, nullptr);
  }
  driver->Steps(20, DT);
  auto& engine = dynamic_cast<SegmentedEngine&>(TweenEngines::GetEngine(UpdateType::Segmented));
  const auto segments = static_cast<double>(engine.Segments().size());
  std::size_t allocations = 0;
  double elapsed = 0;
  float x = 0;
  {
    testing_support::AllocationCounter counter;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      target->GetTransform().SetPosition({x += 0.01f, 1, 0});
      driver->Step(DT);
    }
    elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    allocations = counter.Count();
  }
  const double frames = static_cast<double>(state.iterations());
  const double frame = elapsed / frames;
  const double updatesPerFrame = ITEMS / segments;
  state.counters["ns_per_frame"] = frame;
  state.counters["ns_per_frame_without_flights"] = floor;
  state.counters["ns_per_item_in_flight"] = (frame - floor) / ITEMS;
  state.counters["items_updated_per_frame"] = updatesPerFrame;
  state.counters["ns_per_item_update"] = (frame - floor) / updatesPerFrame;
  state.counters["running"] = engine.RunningCount();
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ItemsInFlightFrame)->Unit(benchmark::kMicrosecond);

// One extraction (from the front or the back of the fill order) and one addition on a full
// 4 x 4 x 4 grid; a few frames run between the measured pairs, as the store moves an item per
// interaction delay, so that the segmented engine (stepping one segment per frame) hands the
// finished and stopped flights back to the tween pool.
void GridExtractAndAdd(benchmark::State& state, bool front) {
  auto driver = StartDriver();
  GameObject* o = GameObject::Create("grid");
  o->SetActive(false);
  auto* grid = o->AddComponent<GridStockpile>();
  grid->Configure(GridFillOrder::XYZ, {4, 4, 4}, {0.2f, 0.2f, 0.2f}, nullptr);
  o->SetActive(true);
  for (int i = 0; i < 64; ++i) grid->AddItem(NewItem({static_cast<float>(i), 0, 0}), true);
  const engine::Vector3Int last{3, 3, 3};
  auto pair = [&] {
    WorldItem* item = grid->ExtractItem(front ? engine::Vector3Int{0, 0, 0} : last, true);
    grid->AddItem(item, false);
  };
  constexpr int FRAMES_BETWEEN = 6;
  for (int i = 0; i < 200; ++i) {
    pair();
    driver->Steps(FRAMES_BETWEEN, DT);
  }
  std::size_t allocations = 0;
  double measured = 0;
  {
    testing_support::AllocationCounter counter;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      pair();
      const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      measured += ns;
      state.SetIterationTime(ns * 1e-9);
      driver->Steps(FRAMES_BETWEEN, DT);
    }
    allocations = counter.Count();
  }
  state.counters["ns_per_extract_and_add"] = measured / static_cast<double>(state.iterations());
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["items"] = grid->ContainsCount();
}
void BM_FullGridExtractFrontAndAdd(benchmark::State& state) { GridExtractAndAdd(state, true); }
void BM_FullGridExtractLastAndAdd(benchmark::State& state) { GridExtractAndAdd(state, false); }
BENCHMARK(BM_FullGridExtractFrontAndAdd)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullGridExtractLastAndAdd)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
