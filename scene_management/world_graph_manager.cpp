/*
 * Takes levels from start-up to completion. Init picks the graph selector, through which resolver
 * and graph are reached; without it the start-up hooks that choose an entry level return early.
 * LoadLevel starts the routine that unloads the old scenes and fills the Environment and Level
 * slots. The slots, the current manager and the running operation are static and thus shared by
 * all managers, while graph, progress and entry level belong to each manager.
 */
#include "scene_management/world_graph_manager.h"

#include "engine/exceptions.h"
#include "engine/scene_loader.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "scene_management/scene_manager.h"
#include "scene_management/world_graph_project_settings.h"

namespace corvane::SceneManagement::Runtime {
namespace {
engine::Ref<WorldGraphManager> g_currentManager;
// One handle for all managers, so a load by one of them also holds back LoadLevel on the others.
engine::RoutineHandle g_loadingOperation;

const char* const NO_MANAGER =
    "No WorldGraphManager instance is active. Managers should be defined in project settings. Alos current manager "
    "may be null in between scenes loading/unloading operations";

engine::Scene SceneOrInvalid(const WorldGraphManager::SceneWorkflow& slot) {
  return slot.Scene().value_or(engine::Scene());
}
}  // namespace

ENGINE_REGISTER_TYPE(WorldGraphManager, "WorldGraphManager");

WorldGraphManager::SceneWorkflow WorldGraphManager::Level;
WorldGraphManager::SceneWorkflow WorldGraphManager::Environment;

void WorldGraphManager::SceneWorkflow::Clear() {
  _loading = false;
  _scene.reset();
  _handle.Reset();
}

// The events and slots live for the whole program; a reset empties them in place.
const bool WorldGraphManager::_statics = [] {
  // The flag itself carries nothing; its initialiser is a way to register the reset once while the
  // program's statics are set up.
  engine::Statics::OnReset([] {
    g_currentManager.Reset();
    g_loadingOperation = {};
    BeforeLevelCompletion.Clear();
    AfterLevelCompletion.Clear();
    BeforeLevelReload.Clear();
    for (SceneWorkflow* slot : {&Level, &Environment}) {
      slot->BeforeLoad.Clear();
      slot->AfterLoad.Clear();
      slot->Clear();
    }
  });
  return true;
}();

// Static operations

WorldGraphManager* WorldGraphManager::CurrentManager() { return g_currentManager.Get(); }

WorldGraphManager& WorldGraphManager::CurrentManagerWithException() {
  WorldGraphManager* manager = CurrentManager();
  if (!manager) throw engine::InvalidOperationException(NO_MANAGER);
  return *manager;
}

// Try does not mean a quiet failure here: these four throw when no manager is current, and give no
// result back when the operation finds nothing to do.
void WorldGraphManager::TryLoadNextLevel() { CurrentManagerWithException().LoadNextLevel(); }
void WorldGraphManager::TryLoadPreviousLevel() { CurrentManagerWithException().LoadPreviousLevel(); }
void WorldGraphManager::TryReloadLevel() { CurrentManagerWithException().ReloadLevel(); }
void WorldGraphManager::TryCompleteLevel() { CurrentManagerWithException().CompleteLevel(); }

// Covers the whole routine, unloading included, whereas a slot's Loading covers only its own
// scene.
bool WorldGraphManager::IsLoading() { return g_loadingOperation.IsRunning(); }

// Start-up

bool WorldGraphManager::UseGraphs() const {
  WorldGraphProjectSettings* settings = SceneManager::settings();
  return settings && settings->UseGraphs();
}

void WorldGraphManager::Init() {
  if (!UseGraphs()) return;
  // A custom selector takes precedence and makes _worldGraph optional here; _graphSelector only
  // borrows from whichever unique_ptr owns the choice.
  if (_customGraphSelector) {
    _graphSelector = _customGraphSelector.get();
  } else {
    if (!_worldGraph) throw engine::InvalidOperationException("Graph not assigned!.");
    _defaultSelector = std::make_unique<DefaultWorldGraphSelector>();
    _graphSelector = _defaultSelector.get();
  }
  _graphSelector->Init(this);
  ReportMissingScenes();
}

void WorldGraphManager::ReportMissingScenes() const {
  WorldGraph* graph = CurrentGraph();
  if (!graph) return;
  auto report = [this](const SceneHandle& handle) {
    if (!engine::SceneLoader::Exists(handle.Path()))
      SceneManager::Log("Scene handle " + handle.Name() + " names the scene \"" + handle.Path() +
                            "\", which is not in the content",
                        this, engine::LogType::Error);
  };
  for (SceneHandle* handle : graph->GetAllSceneHandles()) {
    report(*handle);
    if (SceneHandle* environment = handle->Environment()) report(*environment);
  }
}

void WorldGraphManager::BeforeStartScenesLoad(const std::set<std::string>& paths) {
  if (!UseGraphs() || !CurrentResolver()) return;
  // The set iterates in sorted path order, so with several matching scenes the first by path
  // becomes the entry level, not the first loaded.
  for (const std::string& path : paths) {
    SceneHandle* handle = nullptr;
    if (CurrentResolver()->TryGetHandleFromScenePath(path, handle)) {
      _entryLevel = handle;
      SceneManager::Log("Entry level found: \"" + path + "\"", this);
      return;
    }
  }
}

void WorldGraphManager::AfterAllStartScenesLoaded() {
  if (!UseGraphs() || !_loadFromSave || !CurrentResolver()) return;
  // A GUID the graph does not know resolves to the entry point, so a failed result means that
  // there is no usable entry either.
  ResolveResult saved = CurrentResolver()->ResolveGUID(_references.NextLevelGUID.Value());
  if (!saved) return;
  // A saved level that can no longer be loaded gives way to the entry level.
  if (!CanLoad(*saved.connectedHandle)) {
    ResolveResult entry = CurrentResolver()->ResolveEntryPoint();
    if (!entry || entry.connectedHandle == saved.connectedHandle) return;
    saved = entry;
  }
  _entryLevel = saved.connectedHandle;
  LoadLevel(saved.connectedHandle);
}

// Level loading

bool WorldGraphManager::CanLoad(const SceneHandle& level) const {
  if (!engine::SceneLoader::Exists(level.Path())) {
    SceneManager::Log("Level " + level.Path() + " cannot be loaded: its scene is not in the content", this,
                      engine::LogType::Error);
    return false;
  }
  SceneHandle* environment = level.Environment();
  if (environment && !engine::SceneLoader::Exists(environment->Path())) {
    SceneManager::Log("Level " + level.Path() + " cannot be loaded: its environment scene " + environment->Path() +
                          " is not in the content",
                      this, engine::LogType::Error);
    return false;
  }
  return true;
}

bool WorldGraphManager::LoadLevel(SceneHandle* levelHandle) {
  if (!levelHandle) throw engine::ArgumentException("LoadLevel needs a level handle.");
  if (IsLoading()) {
    SceneManager::Log("Level " + levelHandle->Path() + " cannot be loaded, due to another loading operation", this);
    return false;
  }
  if (!CanLoad(*levelHandle)) return false;
  // True says only that the routine has been started; the end of the load is announced by
  // Level.AfterLoad.
  g_loadingOperation = StartRoutine(LevelLoadRoutine(levelHandle));
  return true;
}

// level is a copied pointer, so on a reload it still names the target after UnloadRoutine has
// reset Level's own handle.
engine::Routine WorldGraphManager::LevelLoadRoutine(SceneHandle* level) {
  co_await UnloadRoutine();
  // With _loadFromSave set, the next start returns to this level until CompleteLevel stores its
  // successor.
  _references.NextLevelGUID.SetValue(level->GUID());
  if (SceneHandle* environment = level->Environment()) {
    BeginSlot(Environment, environment);
    co_await SceneManager::LoadSceneAsync(*environment, engine::LoadSceneMode::Additive,
                                          [this](engine::Scene scene, engine::LoadSceneMode) {
                                            // Set before EndSlot, whose AfterLoad listeners may
                                            // ask for the current manager.
                                            g_currentManager = engine::Ref<WorldGraphManager>(this);
                                            EndSlot(Environment, scene);
                                          });
  }
  BeginSlot(Level, level);
  co_await SceneManager::LoadSceneAsync(
      *level, engine::LoadSceneMode::Additive, [this, level](engine::Scene scene, engine::LoadSceneMode) {
        g_currentManager = engine::Ref<WorldGraphManager>(this);
        // With 3 completions the level gets number 3; completing it raises the count to 4, but the
        // number stays 3 until another load. Written before EndSlot so that AfterLoad listeners
        // read the new value.
        _references.CurrentLevelNumber.SetValue(_references.CompletedLevelsCount.Value());
        EndSlot(Level, scene);
        if (Environment.Loaded())
          SceneManager::SetActiveScene(*Environment.Scene(), Environment.Handle());
        else
          SceneManager::SetActiveScene(scene, level);
      });
  g_loadingOperation = {};
}

engine::Routine WorldGraphManager::UnloadRoutine() {
  // Handle and scene are dropped only after the unload has finished, so the slot describes its
  // scene until then. A slot with no scene is skipped, as on the first load.
  if (Level._scene) {
    co_await SceneManager::UnloadSceneAsync(*Level._scene);
    Level._handle.Reset();
    Level._scene.reset();
  }
  if (Environment._scene) {
    co_await SceneManager::UnloadSceneAsync(*Environment._scene);
    Environment._handle.Reset();
    Environment._scene.reset();
  }
  g_currentManager.Reset();
}

void WorldGraphManager::BeginSlot(SceneWorkflow& slot, SceneHandle* handle) {
  slot._handle = engine::Ref<SceneHandle>(handle);
  // The state is complete before the event, so a listener sees Loading true, the new handle and no
  // scene.
  slot._loading = true;
  slot._scene.reset();
  slot.BeforeLoad.Invoke(this, handle);
}

void WorldGraphManager::EndSlot(SceneWorkflow& slot, engine::Scene scene) {
  // Loading is cleared before AfterLoad, because listeners such as a button's refresh test it to
  // decide whether an operation is available.
  slot._loading = false;
  slot._scene = scene;
  slot.AfterLoad.Invoke(this, slot.Handle(), scene);
}

void WorldGraphManager::ReloadLevel() {
  // Loaded also guarantees the scene value that is dereferenced below.
  if (!Level.Loaded()) return;
  BeforeLevelReload.Invoke(this, Level.Handle(), *Level.Scene());
  LoadLevel(Level.Handle());
}

void WorldGraphManager::CompleteLevel() {
  // Taken once, so both completion events report the same level; with an empty slot they get a
  // null handle and a default scene.
  SceneHandle* handle = Level.Handle();
  engine::Scene scene = SceneOrInvalid(Level);
  BeforeLevelCompletion.Invoke(this, handle, scene);
  SceneHandle* next = nullptr;
  // The search starts from Level's handle; when it finds no next level, an empty GUID is stored.
  std::string nextGuid = TryGetNextLevel(next) ? next->GUID() : std::string();
  _references.CompletedLevelsCount.SetValue(_references.CompletedLevelsCount.Value() + 1);
  _references.NextLevelGUID.SetValue(nextGuid);
  AfterLevelCompletion.Invoke(this, handle, scene);
}

// Next and previous

bool WorldGraphManager::TryGetNextLevel(SceneHandle*& level) const {
  level = nullptr;
  WorldGraphResolver* resolver = CurrentResolver();
  // Neighbours are relative to the level slot, so before the first load there are none.
  if (!resolver || !Level.Handle()) return false;
  ResolveResult next = resolver->ResolveNext(Level.Handle());
  if (next) level = next.connectedHandle;
  return next.status;
}

bool WorldGraphManager::TryGetPreviousLevel(SceneHandle*& level) const {
  level = nullptr;
  WorldGraphResolver* resolver = CurrentResolver();
  if (!resolver || !Level.Handle()) return false;
  ResolveResult previous = resolver->ResolvePrevious(Level.Handle());
  if (previous) level = previous.connectedHandle;
  return previous.status;
}

void WorldGraphManager::LoadNextLevel() {
  SceneHandle* next = nullptr;
  if (TryGetNextLevel(next))
    LoadLevel(next);
  else
    SceneManager::Log("Next level not found", this);
}

void WorldGraphManager::LoadPreviousLevel() {
  SceneHandle* previous = nullptr;
  if (TryGetPreviousLevel(previous))
    LoadLevel(previous);
  else
    SceneManager::Log("Previous level not found", this);
}

// Null until Init has chosen a selector. The context is asked for at each call, since the selector
// decides which one is current.
WorldGraphResolver* WorldGraphManager::CurrentResolver() const {
  return _graphSelector ? _graphSelector->CurrentContext().resolver.get() : nullptr;
}

WorldGraph* WorldGraphManager::CurrentGraph() const {
  return _graphSelector ? _graphSelector->CurrentContext().graph : nullptr;
}

}  // namespace corvane::SceneManagement::Runtime
