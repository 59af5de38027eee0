// The lines a run prints while it goes, for a person reading along: each level as it loads and
// as it is completed, once that the last level of the world graph is done, and every
// STATUS_SECONDS of game time a status line (game time, the level or else the loaded scenes,
// the levels completed).
#pragma once

#include <ostream>
#include <string>

#include "engine/scene.h"

namespace corvane::SceneManagement::Runtime {
class WorldGraphManager;
class SceneHandle;
}  // namespace corvane::SceneManagement::Runtime

namespace shopfloor {

// The names of the loaded scenes, comma separated ("none" when there is none).
std::string LoadedSceneNames();
// Game time as a clock: "0:07", "12:30", "1:02:03" (whole seconds, rounded down).
std::string GameClock(double seconds);

class Progress {
 public:
  static constexpr double STATUS_SECONDS = 10.0;

  explicit Progress(std::ostream& out);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Called after each frame with the (unscaled) game time so far.
  void AfterFrame(double seconds);

 private:
  void OnLevelLoaded(corvane::SceneManagement::Runtime::WorldGraphManager* manager,
                     corvane::SceneManagement::Runtime::SceneHandle* handle, engine::Scene scene);
  void OnLevelCompleted(corvane::SceneManagement::Runtime::WorldGraphManager* manager,
                        corvane::SceneManagement::Runtime::SceneHandle* handle, engine::Scene scene);
  void Print(const std::string& line);

  std::ostream& _out;
  long _statusLines = 0;
  bool _allCompletedSaid = false;
};

}  // namespace shopfloor
