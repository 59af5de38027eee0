/*
 * Owns the world and sets up the process-wide state around it for one run. Construction prepares
 * statics, random numbers, data folder, world and content in that order; Start then runs the
 * start-up hooks around the first scene, and the step calls advance the world.
 */
#include "engine/driver.h"

#include <random>

#include "engine/asset_store.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/scene_loader.h"
#include "engine/startup.h"
#include "engine/statics.h"

namespace engine {

Driver::Driver(DriverOptions options) : _options(std::move(options)) {
  Statics::ResetAll();
  if (_options.seed) Random::InitState(*_options.seed);
  if (_options.dataDir.empty()) {
    std::random_device rd;
    _dataDir = std::filesystem::temp_directory_path() / ("shopfloor-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_dataDir);
    // Only a folder made here is marked as owned, so the destructor leaves a caller's folder in
    // place.
    _ownsDataDir = true;
  } else {
    _dataDir = _options.dataDir;
  }
  Paths::SetPersistentDataPath(_dataDir);
  _world = std::make_unique<World>();
  if (!_options.content.empty()) AssetStore::LoadFolder(_options.content);
}

Driver::~Driver() {
  Quit();
  // The world goes before the statics are reset, so its teardown still sees this run's static
  // state.
  _world.reset();
  Statics::ResetAll();
  if (_ownsDataDir) {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
}

void Driver::Start() {
  auto collect = [this](std::vector<std::string> f) { _failures.insert(_failures.end(), f.begin(), f.end()); };
  collect(Startup::Run(StartupPhase::TypesLoaded));
  collect(Startup::Run(StartupPhase::BeforeFirstScene));
  if (!_options.firstScene.empty())
    SceneLoader::Load(_options.firstScene, LoadSceneMode::Single);
  else
    _world->SetActiveScene(_world->CreateScene("Main"));
  collect(Startup::Run(StartupPhase::AfterFirstScene));
}

void Driver::Step(float unscaledDelta) { _world->Step(unscaledDelta); }

void Driver::Steps(int frames, float unscaledDelta) {
  for (int i = 0; i < frames; ++i) _world->Step(unscaledDelta);
}

void Driver::Quit() {
  if (_quit || !_world) return;
  // Set before the notification, so a quit hook that calls Quit again returns at once.
  _quit = true;
  _world->SendQuit();
}

}  // namespace engine
