// Shared set-up of the tweening benchmarks: a started driver whose per-frame engine holds
// 10,000 tweens.
#pragma once

#include <memory>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/log.h"

namespace tweening_bench {

constexpr int TWEENS = 10000;
constexpr float DT = 1.0f / 60.0f;

inline std::unique_ptr<engine::Driver> StartDriver() {
  engine::Log::SetQuiet(true);
  auto driver = std::make_unique<engine::Driver>();
  engine::AssetStore::LoadTexts({{"bench.json", R"({"assets": [{"id": "tweening", "type": "TweeningProjectSettings",
      "fields": {"_updateCapacity": 10000, "_segmentedCapacity": 200, "_segmentSize": 50}}]})"}});
  driver->Start();
  driver->Step(DT);
  return driver;
}

}  // namespace tweening_bench
