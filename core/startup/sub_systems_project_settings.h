// The "SubSystems" settings page: the ordered list of subsystems.
#pragma once

#include <vector>

#include "core/startup/project_settings_asset.h"
#include "core/startup/sub_system.h"
#include "engine/fields.h"

namespace corvane::Common::Runtime {

// Passing itself as the template argument gives the class its own static instance pointer, so
// Get() returns null until such an asset has loaded.
class SubSystemsProjectSettings
    : public corvane::ProjectSettings::Runtime::ProjectSettingsAsset<SubSystemsProjectSettings> {
 public:
  static constexpr corvane::ProjectSettings::Runtime::ProjectSettingsAttribute PROJECT_SETTINGS{"SubSystems"};

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_subSystems", &SubSystemsProjectSettings::_subSystems);
  }

  // Hands out the stored list itself, so a caller's changes alter the loaded asset; begin() and
  // end() give read-only access.
  std::vector<engine::Ref<SubSystem>>& SubSystems() { return _subSystems; }
  auto begin() const { return _subSystems.begin(); }
  auto end() const { return _subSystems.end(); }

 private:
  std::vector<engine::Ref<SubSystem>> _subSystems;
};

}  // namespace corvane::Common::Runtime
