// The autopilot of --bot. The store's gameplay is not in this build yet, so the autopilot
// plays the level flow as a player does from the debug panel: after LEVEL_SECONDS of game time
// in a level it completes that level and loads the next one the world graph offers. After the
// last level of a chain that ends there is no next one; it stays in that level (the next start
// begins at the entry level).
#pragma once

#include "engine/scene.h"

namespace corvane::SceneManagement::Runtime {
class WorldGraphManager;
class SceneHandle;
}  // namespace corvane::SceneManagement::Runtime

namespace shopfloor {

class Autopilot {
 public:
  static constexpr double LEVEL_SECONDS = 20.0;

  Autopilot();
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Called after each frame with the game time so far.
  void AfterFrame(double seconds);

 private:
  void OnLevelLoaded(corvane::SceneManagement::Runtime::WorldGraphManager* manager,
                     corvane::SceneManagement::Runtime::SceneHandle* handle, engine::Scene scene);

  double _now = 0;
  double _levelSince = -1;  // game time at which the current level loaded; -1: none to play
};

}  // namespace shopfloor
