/*
 * Keeps engine::Haptics in step with a bound bool property: OnEnable subscribes and OnDisable
 * unsubscribes, leaving the haptics switch at its last value.
 */
#include "game/integrations/vibration_settings_updater.h"

#include "engine/platform/haptics.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime {

void VibrationSettingsUpdater::OnEnable() {
  if (!_isVibroEnabled.HasReference()) return;
  _isVibroEnabled.ValueChanged().Add<&VibrationSettingsUpdater::OnChanged>(this);
  // Set here because ValueChanged reports later changes, not the value already held.
  engine::Haptics::SetEnabled(_isVibroEnabled.Value());
}

void VibrationSettingsUpdater::OnDisable() {
  if (_isVibroEnabled.HasReference()) _isVibroEnabled.ValueChanged().Remove<&VibrationSettingsUpdater::OnChanged>(this);
}

void VibrationSettingsUpdater::OnChanged(const bool&, const bool& newValue) { engine::Haptics::SetEnabled(newValue); }

ENGINE_REGISTER_TYPE(VibrationSettingsUpdater, "VibrationSettingsUpdater");

}  // namespace Game::Scripts::Runtime
