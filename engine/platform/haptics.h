// Haptics stand-in: plays named presets when the global switch is on, and keeps the played
// presets so tests and the debug panel can see them. No device is driven on the desktop.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class Haptics {
 public:
  static void Play(HapticPreset preset);
  static bool Enabled();
  static void SetEnabled(bool enabled);
  static const std::vector<HapticPreset>& Played();
  static const char* Name(HapticPreset preset);
};

}  // namespace engine
