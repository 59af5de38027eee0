// Shared set-up of the tweening benchmarks: a started driver whose per-frame engine holds the
// benchmark's tweens, the game clock advanced as the frame loop advances it, the floor (a
// plain loop advancing as many floats as there are tweens), and the check that tweens moved on
// in the timed frames.
#pragma once

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"
#include "tweening/tween_handle.h"

namespace tweening_bench {

constexpr int TWEENS = 10000;
constexpr float DT = 1.0f / 60.0f;

// updateCapacity slots on the per-frame engine; 200 segments of 50 on the segmented engine.
inline std::unique_ptr<engine::Driver> StartDriver(int updateCapacity = TWEENS) {
  engine::Log::SetQuiet(true);
  auto driver = std::make_unique<engine::Driver>();
  engine::AssetStore::LoadTexts({{"bench.json", fmt::format(R"({{"assets": [{{"id": "tweening",
      "type": "TweeningProjectSettings", "fields": {{"_updateCapacity": {0}, "_segmentedCapacity": 200,
      "_segmentSize": 50}}}}]}})",
                                                            updateCapacity)}});
  driver->Start();
  driver->Step(DT);
  return driver;
}

// The clock part of a frame (as World::Step does it, at time scale 1), for benchmarks that
// step one engine directly instead of the whole frame.
inline void AdvanceGameClock(engine::Driver& driver, float dt) {
  engine::TimeState& time = driver.GetWorld().GetTime();
  ++time.frameCount;
  time.unscaledDeltaTime = dt;
  time.deltaTime = dt * time.timeScale;
  time.realTime += dt;
  time.unscaledTime += dt;
  time.gameTime += time.deltaTime;
}

// One frame of the floor: a loop that only advances its floats.
[[gnu::noinline]] inline void AdvanceFloats(std::vector<float>& values) {
  for (float& v : values) v += DT;
  benchmark::ClobberMemory();
}

// Nanoseconds per value of the floor for count values, over frames frames.
inline double FloorNsPerValue(int count, int frames) {
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  AdvanceFloats(values);  // in cache, as the tweens' data is after their first frame
  auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) AdvanceFloats(values);
  auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(values.data());
  return ns / (static_cast<double>(frames) * count);
}

// Where a tween stands: its cycle only counts up and its time only grows within a cycle, so
// any progress changes this pair (-1 for a tween that is gone).
using Position = std::pair<std::int32_t, float>;

inline std::vector<Position> Positions(const std::vector<corvane::Tweening::Runtime::TweenHandle>& handles) {
  std::vector<Position> positions;
  positions.reserve(handles.size());
  for (const auto& h : handles) {
    const auto* t = h.GetValue();
    positions.emplace_back(t ? t->CurrentLoopCount() : -1, t ? t->Time() : -1.0f);
  }
  return positions;
}

// How many of the tweens (still running) moved on since before.
inline int Progressed(const std::vector<corvane::Tweening::Runtime::TweenHandle>& handles,
                      const std::vector<Position>& before) {
  const std::vector<Position> after = Positions(handles);
  int moved = 0;
  for (std::size_t i = 0; i < after.size(); ++i) moved += after[i].first >= 0 && after[i] > before[i];
  return moved;
}

}  // namespace tweening_bench
