#include "app/shopfloor/autopilot.h"

#include <fmt/format.h>

#include "scene_management/world_graph_manager.h"

namespace shopfloor {
namespace SM = corvane::SceneManagement::Runtime;

Autopilot::Autopilot(std::ostream& out, bool drives) : _out(out), _drives(drives) {
  SM::WorldGraphManager::Level.AfterLoad.Add<&Autopilot::OnLevelLoaded>(this);
  SM::WorldGraphManager::AfterLevelCompletion.Add<&Autopilot::OnLevelCompleted>(this);
}

Autopilot::~Autopilot() {
  SM::WorldGraphManager::Level.AfterLoad.Remove<&Autopilot::OnLevelLoaded>(this);
  SM::WorldGraphManager::AfterLevelCompletion.Remove<&Autopilot::OnLevelCompleted>(this);
}

void Autopilot::OnLevelLoaded(SM::WorldGraphManager* manager, SM::SceneHandle* handle, engine::Scene) {
  _levelSince = _now;
  int number = manager ? manager->Data().CurrentLevelNumber.Value() : 0;
  _out << fmt::format("shopfloor: level {} loaded: {}\n", number + 1, handle ? handle->Name() : std::string("?"));
  _out.flush();
}

void Autopilot::OnLevelCompleted(SM::WorldGraphManager* manager, SM::SceneHandle* handle, engine::Scene) {
  int completed = manager ? manager->Data().CompletedLevelsCount.Value() : 0;
  _out << fmt::format("shopfloor: level completed: {} ({} completed in all)\n", handle ? handle->Name() : std::string("?"),
                      completed);
  _out.flush();
}

void Autopilot::AfterFrame(double seconds) {
  _now = seconds;
  if (!_drives || _levelSince < 0 || SM::WorldGraphManager::IsLoading()) return;
  if (_now - _levelSince < LEVEL_SECONDS) return;
  _levelSince = -1;
  SM::WorldGraphManager::TryCompleteLevel();
  SM::WorldGraphManager::TryLoadNextLevel();
}

}  // namespace shopfloor
