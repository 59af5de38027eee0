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
State g_state;
const bool g_reset = [] {
  Statics::OnReset([] { g_state = State{}; });
  return true;
}();
}  // namespace

void Analytics::Initialize() {
  if (g_state.initialized) return;
  g_state.initialized = true;
  g_state.initializedEvent.Invoke();
}
bool Analytics::IsInitialized() { return g_state.initialized; }
Event<>& Analytics::Initialized() { return g_state.initializedEvent; }

bool Analytics::Send(const std::string& name, nlohmann::json params) {
  if (!g_state.initialized) return false;
  g_state.events.push_back({name, params});
  if (!g_state.file.empty()) {
    std::ofstream out(g_state.file, std::ios::app);
    World* w = World::TryCurrent();
    nlohmann::json line = {{"event", name}, {"params", params}, {"time", w ? w->GetTime().realTime : 0.0}};
    out << line.dump() << '\n';
    if (!out) Log::Warning("Analytics: cannot write to " + g_state.file.string());
  }
  return true;
}

const std::vector<AnalyticsEvent>& Analytics::Events() { return g_state.events; }
void Analytics::WriteTo(const std::filesystem::path& file) { g_state.file = file; }

}  // namespace engine
