#include "engine/platform/haptics.h"

#include "engine/statics.h"

namespace engine {
namespace {
struct State {
  bool enabled = true;
  std::vector<HapticPreset> played;
};
State g_state;
const bool g_reset = [] {
  Statics::OnReset([] { g_state = State{}; });
  return true;
}();
}  // namespace

void Haptics::Play(HapticPreset preset) {
  if (g_state.enabled) g_state.played.push_back(preset);
}
bool Haptics::Enabled() { return g_state.enabled; }
void Haptics::SetEnabled(bool enabled) { g_state.enabled = enabled; }
const std::vector<HapticPreset>& Haptics::Played() { return g_state.played; }

const char* Haptics::Name(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "";
}

}  // namespace engine
