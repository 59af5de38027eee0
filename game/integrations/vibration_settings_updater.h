// Applies the player's vibration setting to the haptics switch: at once when enabled, then at
// every change.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "mvvm/handles/property.h"

namespace Game::Scripts::Runtime {

class VibrationSettingsUpdater : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_isVibroEnabled", &VibrationSettingsUpdater::_isVibroEnabled);
  }

  corvane::MVVM::Runtime::Property<bool>& IsVibroEnabled() { return _isVibroEnabled; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChanged(const bool& oldValue, const bool& newValue);

  corvane::MVVM::Runtime::Property<bool> _isVibroEnabled;
};

}  // namespace Game::Scripts::Runtime
