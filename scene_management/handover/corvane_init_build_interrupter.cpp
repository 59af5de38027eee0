/*
 * Clears the init-sequence flag in the project settings from a before-first-scene hook.
 * SceneManager::Init reads that flag only in the after-first-scene phase, so the hook must keep
 * its earlier phase to have any effect.
 */
#include "scene_management/handover/corvane_init_build_interrupter.h"

#include "engine/log.h"
#include "engine/startup.h"
#include "scene_management/world_graph_project_settings.h"

namespace corvane::PeltaIntegration {
namespace {
const bool g_hook = engine::Startup::Register(engine::StartupPhase::BeforeFirstScene,
                                              "CorvaneInitBuildInterrupter.ModifySettings",
                                              &CorvaneInitBuildInterrupter::ModifySettings);
}  // namespace

void CorvaneInitBuildInterrupter::ModifySettings() {
  auto* settings = SceneManagement::Runtime::WorldGraphProjectSettings::Get();
  // SceneManager::Init starts nothing either when it gets no settings.
  if (!settings) return;
  settings->SetExecuteInitSequence(false);
  engine::Log::Message("corvane scenes init sequence is stopped, letting pelta sdk take control.");
}

}  // namespace corvane::PeltaIntegration
