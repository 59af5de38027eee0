#include "app/shopfloor/progress.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene_loader.h"

namespace shopfloor {

std::string LoadedSceneNames() {
  std::string names;
  for (const engine::Scene& s : engine::SceneLoader::LoadedScenes()) names += (names.empty() ? "" : ", ") + s.Name();
  return names.empty() ? "none" : names;
}

void Progress::AfterFrame(int frames, double seconds) {
  auto second = static_cast<long>(std::floor(seconds));
  if (second <= _lastSecond) return;
  _lastSecond = second;
  auto now = Clock::now();
  double wall = std::chrono::duration<double>(now - _since).count();
  double fps = wall > 0 ? (frames - _framesAtLastLine) / wall : 0;
  _since = now;
  _framesAtLastLine = frames;
  _out << fmt::format("shopfloor: {} s, frame {}, {:.1f} fps, scenes: {}\n", second, frames, fps, LoadedSceneNames());
  _out.flush();
}

}  // namespace shopfloor
