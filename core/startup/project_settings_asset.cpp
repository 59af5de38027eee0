/*
 * Forwards settings messages to the engine log only when LOG is true at compile time.
 */
#include "core/startup/project_settings_asset.h"

#include "engine/log.h"

namespace corvane::ProjectSettings::Runtime {

void ProjectSettingsAsset<void>::Log(std::string_view message) {
  if constexpr (LOG) engine::Log::Message(message);
}

}  // namespace corvane::ProjectSettings::Runtime
