// The "Pooling" settings page: the containers of the authored pool assets. Init(), a
// before-first-scene start-up hook, makes "pools_v2" and initialises every container in order;
// the first failure stops the remaining ones.
#pragma once

#include <vector>

#include "core/startup/project_settings_asset.h"
#include "pooling/pool_objects_container.h"

namespace corvane::Pooling::Runtime {

class PoolingProjectSettings
    : public corvane::ProjectSettings::Runtime::ProjectSettingsAsset<PoolingProjectSettings> {
 public:
  static constexpr corvane::ProjectSettings::Runtime::ProjectSettingsAttribute PROJECT_SETTINGS{"Pooling"};

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("_containers", &PoolingProjectSettings::_containers);
  }

  std::vector<engine::Ref<PoolObjectsContainer>>& Containers() { return _containers; }

  static void Init();

 private:
  std::vector<engine::Ref<PoolObjectsContainer>> _containers;
};

}  // namespace corvane::Pooling::Runtime
