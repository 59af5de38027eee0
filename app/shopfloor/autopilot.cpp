/*
 * Times the stay in each level from the load event and, once LEVEL_SECONDS have passed, completes
 * it and loads the next.
 */
#include "app/shopfloor/autopilot.h"

#include "scene_management/world_graph_manager.h"

namespace shopfloor {
namespace SM = corvane::SceneManagement::Runtime;

Autopilot::Autopilot() { SM::WorldGraphManager::Level.AfterLoad.Add<&Autopilot::OnLevelLoaded>(this); }

Autopilot::~Autopilot() { SM::WorldGraphManager::Level.AfterLoad.Remove<&Autopilot::OnLevelLoaded>(this); }

void Autopilot::OnLevelLoaded(SM::WorldGraphManager*, SM::SceneHandle*, engine::Scene) { _levelSince = _now; }

void Autopilot::AfterFrame(double seconds) {
  _now = seconds;
  if (_levelSince < 0 || SM::WorldGraphManager::IsLoading()) return;
  if (_now - _levelSince < LEVEL_SECONDS) return;
  // Cleared before the calls below, so a level is completed once and a load they trigger can start
  // the clock again.
  _levelSince = -1;
  SM::WorldGraphManager::TryCompleteLevel();
  SM::SceneHandle* next = nullptr;
  if (SM::WorldGraphManager* manager = SM::WorldGraphManager::CurrentManager(); manager && manager->TryGetNextLevel(next))
    SM::WorldGraphManager::TryLoadNextLevel();
}

}  // namespace shopfloor
