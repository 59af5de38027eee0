// Cost of the windowed front-end per frame for a scene of 1,000 renderers, in a hidden
// window (run it on a display, e.g. a virtual one with Mesa's software GL:
// LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/<dir>/bench/bench_app).
//   BuildDrawList: the engine-side extraction (placements, colours, culling, batching).
//   FrontEndDraw/cpu: the whole front-end draw (draw list, instance upload, GL calls, ImGui
//     with a HUD-sized user interface and the debug overlay) with the GL work waited for
//     outside the timing; the engine frame between two draws is stepped outside it too.
//   FrontEndDraw/finished: the same including glFinish, i.e. with software rasterisation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/shopfloor/front_end.h"
#include "app/shopfloor/gl.h"
#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace {
using engine::GameObject;
using engine::Vector3;

constexpr int RENDERERS = 1000;

// A store-like grid: mostly boxes, some spheres, capsules and quads, all in view.
void BuildScene() {
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cam->GetTransform().SetPosition({0, 5, -22});
  cam->AddComponent<engine::Camera>();
  GameObject::Create("Sun")->AddComponent<engine::Light>()->GetTransform().SetEulerAngles({50, 30, 0});
  for (int i = 0; i < RENDERERS; ++i) {
    auto* o = GameObject::Create("r");
    float x = static_cast<float>(i % 25) * 0.5f - 6.0f;
    float y = static_cast<float>(i / 25 % 20) * 0.5f;
    float z = static_cast<float>(i / 500) * 2.0f;
    o->GetTransform().SetPosition({x, y, z});
    o->GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* r = o->AddComponent<engine::MeshRenderer>();
    int kind = i % 10;
    r->SetMeshType(kind < 7 ? engine::PrimitiveType::Box
                            : kind == 7 ? engine::PrimitiveType::Sphere
                                        : kind == 8 ? engine::PrimitiveType::Capsule : engine::PrimitiveType::Quad);
    r->GetMaterial()->SetColor({0.2f + 0.6f * static_cast<float>(i % 7) / 7.0f, 0.5f, 0.3f, i % 50 == 0 ? 0.5f : 1.0f});
  }
}

// A started driver with the scene and, when asked, the front-end in a hidden window. Each
// benchmark run makes its own and drops it before returning: a driver resets the process-wide
// state when it goes, so it must not outlive that state at exit.
struct Fixture {
  explicit Fixture(bool window) {
    driver = std::make_unique<engine::Driver>();
    if (window) {
      try {
        frontEnd = std::make_unique<shopfloor::FrontEnd>(540, 960, /*hidden=*/true);
      } catch (const std::exception& e) {
        error = e.what();
        return;
      }
    }
    driver->Start();
    BuildScene();
    driver->Step(1.0f / 60.0f);
  }
  std::unique_ptr<engine::Driver> driver;
  std::unique_ptr<shopfloor::FrontEnd> frontEnd;
  std::string error;
};

constexpr std::size_t OVERLAY_ELEMENTS = 2;

void Overlay() {
  engine::DebugOverlay::Button({50, 160, 800, 100}, "Load next", 36);
  engine::DebugOverlay::Label({50, 270, 800, 100}, "Loaded level scene: Bench", 36);
}

void BM_BuildDrawList(benchmark::State& state) {
  Fixture f(/*window=*/false);
  engine::DrawList list;
  for (auto _ : state) {
    engine::BuildDrawList(engine::Camera::Current(), list);
    benchmark::DoNotOptimize(list.ItemCount());
  }
  state.counters["items"] = static_cast<double>(list.ItemCount());
  if (list.ItemCount() != static_cast<std::size_t>(RENDERERS)) state.SkipWithError("the draw list does not hold every renderer");
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_FrontEndDraw(benchmark::State& state) {
  Fixture f(/*window=*/true);
  if (!f.frontEnd) {
    state.SkipWithError(("no window: " + f.error).c_str());
    return;
  }
  const bool finished = state.range(0) == 1;
  std::size_t overlayMost = 0;
  for (auto _ : state) {
    Overlay();
    f.frontEnd->Draw();
    if (finished) glFinish();
    state.PauseTiming();
    if (!finished) glFinish();
    overlayMost = std::max(overlayMost, engine::DebugOverlay::Elements().size());
    // The next frame, as a run steps one between two draws: the overlay lists afresh.
    f.driver->Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(f.frontEnd->LastDrawList().ItemCount());
  state.counters["drawCalls"] = f.frontEnd->Scene().DrawCalls();
  state.SetLabel(finished ? "finished" : "cpu");
  // The draws held every renderer and never more than one frame's overlay.
  const bool allDrawn = f.frontEnd->LastDrawList().ItemCount() == static_cast<std::size_t>(RENDERERS);
  if (!allDrawn || overlayMost != OVERLAY_ELEMENTS)
    state.SkipWithError("a draw missed renderers or drew an overlay list of more than one frame");
}
BENCHMARK(BM_FrontEndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The scene renderer alone (draw list already built), GL work waited for outside the timing.
void BM_SceneRendererDraw(benchmark::State& state) {
  Fixture f(/*window=*/true);
  if (!f.frontEnd) {
    state.SkipWithError(("no window: " + f.error).c_str());
    return;
  }
  shopfloor::SceneRenderer& scene = f.frontEnd->Scene();
  engine::DrawList list;
  engine::BuildDrawList(engine::Camera::Current(), list);
  for (auto _ : state) {
    scene.Draw(list, 540, 960);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneRendererDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
