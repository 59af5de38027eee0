// The "DebugPanel" settings page: the static functions bound as buttons.
#pragma once

#include <vector>

#include "core/startup/project_settings_asset.h"
#include "debug/binding/debug_panel_button_attribute.h"

namespace corvane::Core::Runtime::Debugging::Binding {

// Supplies the list that DebugPanelStaticBinder::Init_Build turns into buttons. The entries hold
// names only, so a function must also be in the binder's catalogue to reach a panel.
class DebugPanelProjectSettings
    : public corvane::ProjectSettings::Runtime::ProjectSettingsAsset<DebugPanelProjectSettings> {
 public:
  static constexpr corvane::ProjectSettings::Runtime::ProjectSettingsAttribute PROJECT_SETTINGS{"DebugPanel"};

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_staticBindedMethods", &DebugPanelProjectSettings::_staticBindedMethods);
  }
  const std::vector<SerializableMethodInfo>& StaticBindedMethods() const { return _staticBindedMethods; }

 private:
  // Buttons of one panel name keep this order, and a repeated entry gives a second button.
  std::vector<SerializableMethodInfo> _staticBindedMethods;
};

}  // namespace corvane::Core::Runtime::Debugging::Binding
