/*
 * Prints a run's progress as text lines. The constructor subscribes to the world graph's load and
 * completion events, whose handlers print as they fire, while AfterFrame adds a status line
 * whenever game time enters a new interval. Print is the shared way out.
 */
#include "app/shopfloor/progress.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene_loader.h"
#include "scene_management/world_graph_manager.h"

namespace shopfloor {
namespace SM = corvane::SceneManagement::Runtime;
namespace {

std::string NameOf(const SM::SceneHandle* handle) { return handle ? handle->Name() : std::string("?"); }

std::string Plural(int n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }

}  // namespace

std::string LoadedSceneNames() {
  std::string names;
  for (const engine::Scene& s : engine::SceneLoader::LoadedScenes()) names += (names.empty() ? "" : ", ") + s.Name();
  return names.empty() ? "none" : names;
}

std::string GameClock(double seconds) {
  auto total = static_cast<long>(std::floor(std::max(0.0, seconds)));
  // 3723 seconds give 1, 2 and 3, printed as "1:02:03"; below an hour the hours are left out.
  // Negative times count as 0.
  long h = total / 3600, m = total / 60 % 60, s = total % 60;
  return h > 0 ? fmt::format("{}:{:02}:{:02}", h, m, s) : fmt::format("{}:{:02}", m, s);
}

Progress::Progress(std::ostream& out) : _out(out) {
  SM::WorldGraphManager::Level.AfterLoad.Add<&Progress::OnLevelLoaded>(this);
  SM::WorldGraphManager::AfterLevelCompletion.Add<&Progress::OnLevelCompleted>(this);
}

// The events hold this object's address, so both handlers must be removed before it goes.
Progress::~Progress() {
  SM::WorldGraphManager::Level.AfterLoad.Remove<&Progress::OnLevelLoaded>(this);
  SM::WorldGraphManager::AfterLevelCompletion.Remove<&Progress::OnLevelCompleted>(this);
}

void Progress::Print(const std::string& line) {
  _out << "shopfloor: " << line << "\n";
  // Flushed so that each line can be read at once while the run goes on.
  _out.flush();
}

void Progress::OnLevelLoaded(SM::WorldGraphManager* manager, SM::SceneHandle* handle, engine::Scene) {
  // The stored number counts from 0, the printed one from 1; without a manager it prints level 1.
  int number = manager ? manager->Data().CurrentLevelNumber.Value() : 0;
  Print(fmt::format("level {} loaded: {}", number + 1, NameOf(handle)));
}

void Progress::OnLevelCompleted(SM::WorldGraphManager* manager, SM::SceneHandle* handle, engine::Scene) {
  int completed = manager ? manager->Data().CompletedLevelsCount.Value() : 0;
  Print(fmt::format("level completed: {} ({} completed in all)", NameOf(handle), completed));
  // A completion leaves the level to start from next; none means the graph has ended here.
  if (manager && manager->Data().NextLevelGUID.Value().empty() && !_allCompletedSaid) {
    _allCompletedSaid = true;
    Print("all levels completed; the next start begins at the first level");
  }
}

void Progress::AfterFrame(double seconds) {
  // The small addition lets a summed time just short of a multiple, such as 29.9999999999, count
  // as 30. A jump from 9 to 35 seconds prints one line, not three, because the count is set to
  // due.
  auto due = static_cast<long>(std::floor(seconds / STATUS_SECONDS + 1e-9));
  if (due <= _statusLines) return;
  _statusLines = due;
  std::string where = "scenes: " + LoadedSceneNames();
  SM::WorldGraphManager* manager = SM::WorldGraphManager::CurrentManager();
  if (manager && SM::WorldGraphManager::Level.Loaded()) {
    int completed = manager->Data().CompletedLevelsCount.Value();
    where = fmt::format("level {} ({}), {}", manager->Data().CurrentLevelNumber.Value() + 1,
                        NameOf(SM::WorldGraphManager::Level.Handle()), Plural(completed, "level completed", "levels completed"));
  }
  Print(fmt::format("{} of game time, {}", GameClock(seconds), where));
}

}  // namespace shopfloor
