/*
 * Keeps sent events in memory and mirrors them to a file once a path is set. The static methods
 * share one State, and Initialize has to run before Send accepts anything.
 */
#include "engine/platform/analytics.h"

#include <fstream>

#include "engine/log.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace engine {
namespace {
struct State {
  bool initialized = false;
  Event<> initializedEvent;
  std::vector<AnalyticsEvent> events;
  std::filesystem::path file;
};
State& S() { return StaticState<State>(); }
}  // namespace

void Analytics::Initialize() {
  if (S().initialized) return;
  // Set before the event is raised, so a handler can already send, and a nested Initialize returns
  // at once.
  S().initialized = true;
  S().initializedEvent.Invoke();
}
bool Analytics::IsInitialized() { return S().initialized; }
Event<>& Analytics::Initialized() { return S().initializedEvent; }

bool Analytics::Send(const std::string& name, nlohmann::json params) {
  if (!S().initialized) return false;
  S().events.push_back({name, params});
  if (!S().file.empty()) {
    std::ofstream out(S().file, std::ios::app);
    World* w = World::TryCurrent();
    nlohmann::json line = {{"event", name}, {"params", params}, {"time", w ? w->GetTime().realTime : 0.0}};
    out << line.dump() << '\n';
    // A failed write only logs; the event stays in memory and Send still returns true.
    if (!out) Log::Warning("Analytics: cannot write to " + S().file.string());
  }
  return true;
}

const std::vector<AnalyticsEvent>& Analytics::Events() { return S().events; }
void Analytics::WriteTo(const std::filesystem::path& file) { S().file = file; }

}  // namespace engine
