/*
 * Implements scene loading by handle, path comparison, logging and active-scene tracking over the
 * engine's loader. The shared data sits in one SceneManagerState, reached through State() and
 * emptied on a statics reset. The init sequence must create the Engine component before routines
 * can run or destruction actions be registered. An asynchronous load parks its callback under the
 * scene path, and OnSceneLoaded later collects it from there, once the init sequence has
 * subscribed that function to the loader.
 */
#include "scene_management/scene_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/scene_loader.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "scene_management/scene_manager_state.h"

namespace corvane::SceneManagement::Runtime {
namespace detail {

// Built on first use, so it does not depend on the order in which static objects of different
// source files are initialised.
SceneManagerState& State() {
  static SceneManagerState state;
  return state;
}

namespace {
// The constant exists for its initialiser, which registers the reset at program start. Clearing
// initSequenceExecuted lets the init sequence run again afterwards.
const bool g_reset = [] {
  engine::Statics::OnReset([] {
    SceneManagerState& s = State();
    s.loadCallbacks.clear();
    s.activeHandle.Reset();
    s.modules.clear();
    s.settings = nullptr;
    s.engine.Reset();
    s.initSequenceExecuted = false;
  });
  return true;
}();
}  // namespace
}  // namespace detail

namespace {
using detail::State;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The four-iterator form of std::equal also rejects different lengths. The characters are taken
  // as unsigned char because std::tolower is undefined for negative values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The registered type name, else the unqualified class name.
std::string ClassName(const engine::Object& o) {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Of(o)) return info->name;
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(o).name();
  auto colon = name.rfind("::");
  // For "a::b::Foo" the last "::" is at 4, so the text from 6 on, "Foo", is returned.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The path and callback are taken by value so that they live in the coroutine's own frame across
// the wait.
engine::Routine LoadRoutine(std::string path, engine::LoadSceneMode loadMode, SceneManager::SceneLoadCallback onLoad) {
  // Registered once the loader has accepted the request, so a refused load leaves no callback.
  engine::AsyncOperationPtr operation = engine::SceneLoader::LoadAsync(path, loadMode);
  if (onLoad) State().loadCallbacks[path].push_back(std::move(onLoad));
  co_await operation;
}

engine::Routine UnloadRoutine(engine::Scene scene) { co_await engine::SceneLoader::UnloadAsync(scene); }
}  // namespace

ENGINE_REGISTER_TYPE(SceneManager::Engine, "SceneManager.Engine");

std::string LoadedScenesPaths::Iterator::operator*() const { return engine::SceneLoader::LoadedScenes().at(_index).Path(); }
bool LoadedScenesPaths::Iterator::operator!=(End) const { return _index < engine::SceneLoader::LoadedScenes().size(); }

// Engine

SceneManager::Engine* SceneManager::Engine::Create() {
  engine::GameObject* object = engine::GameObject::Create("scene_manager_engine");
  Engine* component = object->AddComponent<Engine>();
  State().engine = engine::Ref<Engine>(component);
  engine::GameObject::DontDestroyOnLoad(object);
  return component;
}

SceneManager::Engine* SceneManager::Engine::Instance() { return State().engine.Get(); }

// Throws when the engine object is absent, rather than dropping the action. The init sequence
// registers its shutdown here, straight after Create.
void SceneManager::Engine::RegisterOnDestroy(engine::Action onDestroy) {
  Engine* instance = Instance();
  if (!instance) throw engine::InvalidOperationException("The scene manager engine has not been created.");
  instance->_onDestroy.Add(std::move(onDestroy));
}

engine::RoutineHandle SceneManager::Engine::RunRoutine(engine::Routine routine) {
  Engine* instance = Instance();
  if (!instance)
    throw engine::InvalidOperationException(
        "The scene manager engine has not been created: scene-flow routines need the init sequence to have run.");
  return instance->StartRoutine(std::move(routine));
}

// This is where the init sequence's shutdown runs, which unsubscribes the scene notifications and
// destructs the modules.
void SceneManager::Engine::OnDestroy() {
  if (_onDestroy.HasSubscribers()) _onDestroy.Invoke();
}

engine::RoutineHandle SceneManagerModuleBase::StartRoutine(engine::Routine routine) {
  return SceneManager::Engine::RunRoutine(std::move(routine));
}

// Loading

engine::Scene SceneManager::LoadScene(const SceneHandle& handle, engine::LoadSceneMode loadMode) {
  return engine::SceneLoader::Load(handle.Path(), loadMode);
}

engine::Routine SceneManager::LoadSceneAsync(const SceneHandle& handle, engine::LoadSceneMode loadMode,
                                             SceneLoadCallback onLoad) {
  // The path is copied out of the handle here, so the routine keeps no reference to the handle.
  return LoadRoutine(handle.Path(), loadMode, std::move(onLoad));
}

engine::Routine SceneManager::UnloadSceneAsync(engine::Scene scene) { return UnloadRoutine(scene); }

void SceneManager::LoadScenesAdditive(const std::vector<SceneHandle*>& handles) {
  // The handles must not be null. A load that throws ends the loop, whereas the start-up routine
  // catches failures scene by scene.
  for (SceneHandle* handle : handles) LoadScene(*handle, engine::LoadSceneMode::Additive);
}

void SceneManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) {
  auto& callbacks = State().loadCallbacks;
  // The lookup is by exact path, and every callback waiting under it runs at this one
  // notification, in the order of registration.
  auto it = callbacks.find(scene.Path());
  if (it == callbacks.end()) return;
  // Taken out first: a callback may start another load of the same path.
  std::vector<SceneLoadCallback> list = std::move(it->second);
  callbacks.erase(it);
  for (auto& callback : list) callback(scene, mode);
}

// Comparisons

bool SceneManager::Compare(const SceneHandle& handle, engine::Scene scene) { return Compare(handle, scene.Path()); }

bool SceneManager::Compare(const SceneHandle& handle, std::string_view path) {
  // A handle without a reference matches nothing, even when the paths are equal.
  return handle.HasReference() && EqualsIgnoreCase(handle.Path(), path);
}

bool SceneManager::Compare(std::string_view pathA, std::string_view pathB) { return EqualsIgnoreCase(pathA, pathB); }

std::vector<SceneHandle*> SceneManager::Except(const std::vector<SceneHandle*>& original,
                                               const std::vector<engine::Scene>& except) {
  std::vector<std::string> paths;
  for (engine::Scene s : except) paths.push_back(s.Path());
  return Except(original, paths);
}

std::vector<SceneHandle*> SceneManager::Except(const std::vector<SceneHandle*>& original,
                                               const std::vector<std::string>& except) {
  std::vector<SceneHandle*> out;
  // Duplicates in original are kept: A, B, A without B gives A, A.
  for (SceneHandle* handle : original)
    if (std::find(except.begin(), except.end(), handle->Path()) == except.end()) out.push_back(handle);
  return out;
}

// Log

void SceneManager::Log(std::string_view message, const engine::Object* from, engine::LogType logType) {
  // Without a source both parts stay empty and the line reads " (): message".
  std::string className = from ? ClassName(*from) : std::string();
  std::string name = from ? from->Name() : std::string();
  engine::Log::Write(logType, fmt::format("{0} ({1}): {2}", className, name, message), from);
}

// Active scene

bool SceneManager::SetActiveScene(engine::Scene scene, SceneHandle* handle) {
  // When the scene is already active, the recorded handle is left as it was.
  if (engine::SceneLoader::ActiveScene() == scene) return false;
  // Set first: the loader announces the change while it is being made.
  State().activeHandle = engine::Ref<SceneHandle>(handle);
  return engine::SceneLoader::SetActiveScene(scene);
}

bool SceneManager::SetActiveScene(SceneHandle& handle) {
  engine::Scene scene = GetSceneFromHandle(handle);
  if (!scene.IsValid()) {
    engine::Log::Message(fmt::format("Scene for handle {0} not found!", handle.Name()), &State().logger);
    return false;
  }
  // The result of this call is dropped: true means that the scene was found loaded, not that the
  // active scene changed.
  SetActiveScene(scene, &handle);
  return true;
}

void SceneManager::OnActiveSceneChanged(engine::Scene, engine::Scene next) {
  SceneHandle* active = State().activeHandle.Get();
  // Drops the handle when some other scene becomes active. During SetActiveScene the new handle is
  // already recorded and its path matches next, so it survives.
  if (active && !EqualsIgnoreCase(active->Path(), next.Path())) State().activeHandle.Reset();
}

engine::Scene SceneManager::GetActiveScene() { return engine::SceneLoader::ActiveScene(); }

engine::Scene SceneManager::GetSceneFromHandle(const SceneHandle& handle) {
  // Compares exactly, unlike Compare, and takes the first match in the loader's order.
  for (engine::Scene s : engine::SceneLoader::LoadedScenes())
    if (s.Path() == handle.Path()) return s;
  return {};
}

SceneHandle* SceneManager::ActiveHandle() { return State().activeHandle.Get(); }

const std::vector<ISceneManagerModule*>& SceneManager::Modules() { return State().modules; }
WorldGraphProjectSettings* SceneManager::settings() { return State().settings; }
const SceneManager::Logger& SceneManager::logger() { return State().logger; }

}  // namespace corvane::SceneManagement::Runtime
