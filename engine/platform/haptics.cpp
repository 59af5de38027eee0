/*
 * Records played presets in one shared state instead of driving a device. The switch starts on and
 * is read at each Play, so turning it off leaves the earlier entries in place.
 */
#include "engine/platform/haptics.h"

#include "engine/statics.h"

namespace engine {
namespace {
struct HapticsState {
  bool enabled = true;
  std::vector<HapticPreset> played;
};
HapticsState& Haptic() { return StaticState<HapticsState>(); }
}  // namespace

void Haptics::Play(HapticPreset preset) {
  // A preset played while the switch is off is dropped, not queued for later.
  if (Haptic().enabled) Haptic().played.push_back(preset);
}
bool Haptics::Enabled() { return Haptic().enabled; }
void Haptics::SetEnabled(bool enabled) { Haptic().enabled = enabled; }
const std::vector<HapticPreset>& Haptics::Played() { return Haptic().played; }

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
  // Reached only for a value outside the enum; callers get an empty string, not null.
  return "";
}

}  // namespace engine
