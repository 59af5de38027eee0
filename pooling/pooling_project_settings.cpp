/*
 * Registers a start-up hook that makes the shared pool parent and then initialises the containers
 * listed in the settings, in order.
 */
#include "pooling/pooling_project_settings.h"

#include <fmt/format.h>

#include "engine/startup.h"
#include "engine/type_registration.h"
#include "pooling/pool_parent_provider.h"

namespace corvane::Pooling::Runtime {

ENGINE_REGISTER_TYPE(PoolingProjectSettings, "PoolingProjectSettings");

namespace {
// Initialising this constant performs the registration, before the start-up phase runs.
const bool g_hook =
    engine::Startup::Register(engine::StartupPhase::BeforeFirstScene, "PoolingProjectSettings.Init", &PoolingProjectSettings::Init);
}  // namespace

void PoolingProjectSettings::Init() {
  // Comes before the settings lookup, so the base parent exists even in a project without pooling
  // settings.
  PoolParentProvider::BaseParent();
  PoolingProjectSettings* settings = Get();
  if (!settings) return;
  const auto& containers = settings->_containers;
  for (std::size_t i = 0; i < containers.size(); ++i) {
    PoolObjectsContainer* container = containers[i].Get();
    if (!container)
      throw engine::NullReferenceException(
          fmt::format("PoolObjectsContainer at index {0} is null! Check your project settings.", i));
    container->Init();
  }
}

}  // namespace corvane::Pooling::Runtime
