// The scene flow's start-up: the after-first-scene hook and the init sequence that registers
// the modules, subscribes the scene notifications, creates the engine object and loads the
// start scenes of the init graph.
//
// Decision: the init sequence takes the settings itself when it runs before the
// after-first-scene hook (the hand-over component may sit in the first scene), and a start
// scene that fails to load is logged while the others still load.
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/startup.h"
#include "scene_management/linear_resolver.h"
#include "scene_management/scene_manager.h"
#include "scene_management/scene_manager_state.h"
#include "scene_management/world_graph_project_settings.h"

namespace corvane::SceneManagement::Runtime {
namespace {
using detail::State;

const bool g_hook = engine::Startup::Register(engine::StartupPhase::AfterFirstScene, "SceneManager.Init",
                                              &SceneManager::Init);

void Shutdown() {
  engine::SceneLoader::SceneLoaded().Remove(&SceneManager::OnSceneLoaded);
  engine::SceneLoader::ActiveSceneChanged().Remove(&SceneManager::OnActiveSceneChanged);
  for (ISceneManagerModule* module : State().modules) module->Destruct();
}

engine::Routine StartupRoutine() {
  const std::vector<ISceneManagerModule*>& modules = State().modules;
  for (ISceneManagerModule* module : modules) module->Init();

  WorldGraphProjectSettings* settings = State().settings;
  std::vector<SceneHandle*> startHandles;
  if (settings && settings->InitGraph()) startHandles = LinearResolver::CollectScenes(settings->InitGraph(), false);

  std::set<std::string> loadedPaths;
  for (std::string path : SceneManager::GetLoadedScenesPaths()) loadedPaths.insert(std::move(path));
  for (ISceneManagerModule* module : modules) module->BeforeStartScenesLoad(loadedPaths);

  if (!startHandles.empty() && SceneManager::GetSceneFromHandle(*startHandles.front()).IsValid())
    startHandles.erase(startHandles.begin());
  for (SceneHandle* handle : startHandles) {
    try {
      SceneManager::LoadScene(*handle, engine::LoadSceneMode::Additive);
    } catch (const std::exception& e) {
      engine::Log::Exception(e, handle);
    }
  }
  co_await engine::Wait::NextFrame();

  for (ISceneManagerModule* module : modules) module->AfterAllStartScenesLoaded();
}
}  // namespace

void SceneManager::Init() {
  State().settings = WorldGraphProjectSettings::Get();
  if (State().settings && State().settings->ExecuteInitSequence()) ExecuteInitSequence();
}

void SceneManager::ExecuteInitSequence() {
  auto& state = State();
  if (state.initSequenceExecuted) return;
  state.initSequenceExecuted = true;
  if (!state.settings) state.settings = WorldGraphProjectSettings::Get();

  if (state.settings) {
    const auto& managers = state.settings->Managers();
    for (std::size_t i = 0; i < managers.size(); ++i)
      if (!managers[i])
        engine::Log::Error("WorldGraph settings: the manager at index " + std::to_string(i) + " is missing",
                           state.settings);
    for (ISceneManagerModule* module : state.settings->GetSceneManagerModules()) state.modules.push_back(module);
  }

  engine::SceneLoader::SceneLoaded().Add(&SceneManager::OnSceneLoaded);
  engine::SceneLoader::ActiveSceneChanged().Add(&SceneManager::OnActiveSceneChanged);

  Engine::Create();
  Engine::RegisterOnDestroy(&Shutdown);
  Engine::RunRoutine(StartupRoutine());
}

}  // namespace corvane::SceneManagement::Runtime
