// Hosts one run of the game loop: loads the content, runs the three start-up phases around
// the first scene, steps frames and tears everything down. The game uses it with the wall
// clock; tests step it with chosen deltas, so every test is deterministic.
#pragma once

#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

struct DriverOptions {
  // Content folder to load (empty: load nothing).
  std::filesystem::path content;
  // Persistent data folder (empty: a fresh temporary folder, removed at the end).
  std::filesystem::path dataDir;
  // Scene loaded between the before- and after-first-scene phases (empty: an empty scene).
  std::string firstScene;
  // Seeds the global generator and the identity stream (engine/random.h) right after the
  // reset, before the content loads, so every identity and random number of the run follows.
  std::optional<std::uint32_t> seed = std::nullopt;
};

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs the phases and loads the first scene. Failures of hooks are logged and collected.
  void Start();
  void Step(float unscaledDelta = 1.0f / 60.0f);
  void Steps(int frames, float unscaledDelta = 1.0f / 60.0f);
  // Application quit: quit notifications, then the world ends (OnDestroy everywhere).
  void Quit();

  World& GetWorld() { return *_world; }
  const std::vector<std::string>& StartupFailures() const { return _failures; }
  const std::filesystem::path& DataDir() const { return _dataDir; }

 private:
  DriverOptions _options;
  std::unique_ptr<World> _world;
  std::vector<std::string> _failures;
  std::filesystem::path _dataDir;
  bool _ownsDataDir = false;
  bool _quit = false;
};

}  // namespace engine
