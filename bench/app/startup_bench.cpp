// Start-up of the game, headless, to the first frame of level 1: the content loaded, the
// start-up phases run around the first scene, frames stepped (1/60 s) until the level
// workflow has loaded Level_01, and that level's first frame. Each iteration starts from a
// fresh data folder, as a first start on a device does; tearing the run down is not timed, and
// the log is captured instead of printed. No window is needed:
//   build/release/bench/bench_app --benchmark_filter=StartUp
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/shopfloor/first_scene.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "scene_management/world_graph_manager.h"

namespace {
namespace SM = corvane::SceneManagement::Runtime;

std::string Content() {
  const char* dir = std::getenv("SHOPFLOOR_CONTENT");
  return dir && *dir ? dir : SHOPFLOOR_CONTENT_DIR;
}

void BM_StartUpToTheFirstFrameOfLevel1(benchmark::State& state) {
  engine::DriverOptions options;
  options.content = Content();
  options.firstScene = shopfloor::FindFirstScene(options.content);
  options.seed = 1;
  int frames = 0;
  engine::LogCapture log;
  for (auto _ : state) {
    auto driver = std::make_unique<engine::Driver>(options);
    bool loaded = false;
    driver->Start();
    SM::WorldGraphManager::Level.AfterLoad.Add(
        [&loaded](SM::WorldGraphManager*, SM::SceneHandle* handle, engine::Scene) {
          if (handle && handle->Name() == "Level_01") loaded = true;
        });
    frames = 0;
    while (!loaded) {
      if (++frames > 600) throw std::runtime_error("Level_01 did not load within 10 s of game time");
      driver->Step();
    }
    driver->Step();  // the level's first frame
    state.PauseTiming();
    driver.reset();
    log.Clear();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames + 1;
}
BENCHMARK(BM_StartUpToTheFirstFrameOfLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
