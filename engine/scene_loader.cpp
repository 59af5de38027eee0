/*
 * Runs synchronous and queued requests through the same two helpers: LoadNow builds a scene and
 * UnloadNow removes one, each raising its event as the last step. The asynchronous forms check
 * their argument at once and wrap the helper in an operation queued on the current World. The
 * World holds the scenes; the state kept here is the table of code-built scenes and two events.
 * LoadNow relies on its callers having checked the name, since it uses the JSON source without a
 * null test.
 */
#include "engine/scene_loader.h"

#include <algorithm>
#include <map>

#include "engine/asset_store.h"
#include "engine/game_object.h"
#include "engine/scene_builder.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace engine {
namespace {
struct CodeScene {
  std::function<void()> build;
  int buildIndex;
};
struct LoaderState {
  std::map<std::string, CodeScene> code;
  Event<Scene, LoadSceneMode> loaded;
  Event<Scene> unloaded;
};
LoaderState& L() { return StaticState<LoaderState>(); }

void RequireExists(const std::string& name) {
  if (!SceneLoader::Exists(name))
    throw ArgumentException("Scene '" + name + "' couldn't be loaded because it has not been added to the content");
}

// LoadNow passes false for notifyActive while clearing old scenes, and reports the change of
// active scene itself once the new one is built.
void UnloadNow(Scene scene, bool notifyActive = true) {
  World& world = World::Current();
  world.RemoveScene(scene, notifyActive);
  L().unloaded.Invoke(scene);
}

Scene LoadNow(const std::string& name, LoadSceneMode mode) {
  World& world = World::Current();
  // Read before the unload loop, which may remove this very scene; SetActiveScene needs it below.
  Scene previous = world.ActiveScene();
  if (mode == LoadSceneMode::Single)
    for (Scene s : world.LoadedScenes()) UnloadNow(s, false);
  int buildIndex = -1;
  const SceneSource* src = AssetStore::FindScene(name);
  auto it = L().code.find(name);
  // A registered builder wins over a JSON scene of the same name, both for the index and for the
  // build itself; BuildList keeps the same precedence.
  if (it != L().code.end()) buildIndex = it->second.buildIndex;
  else if (src) buildIndex = src->buildIndex;
  Scene scene = world.CreateScene(name, name, buildIndex);
  world.BeginBuild(scene);
  try {
    if (it != L().code.end())
      it->second.build();
    else
      SceneBuilder::Build(*src->objects, src->file, nullptr, "scene/objects", "scene '" + name + "'");
  } catch (...) {
    // The build is closed on the failure path too, before the half-built scene is removed and the
    // exception passed on.
    world.EndBuild();
    world.RemoveScene(scene);
    throw;
  }
  world.EndBuild();
  if (mode == LoadSceneMode::Single || world.ActiveScene().Handle() == 0) world.SetActiveScene(scene, previous);
  // Comes after the build and the switch of active scene, so anything activation runs finds the
  // complete tree.
  world.ActivateRoots(scene);
  L().loaded.Invoke(scene, mode);
  return scene;
}
}  // namespace

void SceneLoader::Register(const std::string& name, std::function<void()> build, int buildIndex) {
  // Registering a name again replaces its earlier builder and index.
  L().code[name] = {std::move(build), buildIndex};
}

std::vector<std::pair<int, std::string>> SceneLoader::BuildList() {
  std::map<std::string, int> indexes;
  for (const std::string& name : AssetStore::SceneNames())
    if (const SceneSource* src = AssetStore::FindScene(name)) indexes[name] = src->buildIndex;
  for (const auto& [name, scene] : L().code) indexes[name] = scene.buildIndex;
  std::vector<std::pair<int, std::string>> out;
  for (const auto& [name, index] : indexes)
    if (index >= 0) out.emplace_back(index, name);
  // Pairs sort by index, then by name: (1, "B"), (0, "C"), (1, "A") become C, A, B.
  std::sort(out.begin(), out.end());
  return out;
}

bool SceneLoader::Exists(const std::string& name) { return L().code.count(name) || AssetStore::FindScene(name); }

Scene SceneLoader::Load(const std::string& name, LoadSceneMode mode) {
  RequireExists(name);
  return LoadNow(name, mode);
}

AsyncOperationPtr SceneLoader::LoadAsync(const std::string& name, LoadSceneMode mode) {
  // Checked here so that an unknown name throws to the caller rather than inside the queued
  // operation.
  RequireExists(name);
  auto op = std::make_shared<AsyncOperation>([name, mode](AsyncOperation&) {
    LoadNow(name, mode);
    return true;
  });
  World::Current().Enqueue(op);
  return op;
}

bool SceneLoader::Unload(Scene scene) {
  if (!scene.IsLoaded() || scene.IsPersistent()) return false;
  UnloadNow(scene);
  return true;
}

AsyncOperationPtr SceneLoader::UnloadAsync(Scene scene) {
  if (!scene.IsLoaded() || scene.IsPersistent()) return nullptr;
  auto op = std::make_shared<AsyncOperation>([scene](AsyncOperation&) {
    // Tested again because the scene may have been unloaded between queueing and this run.
    if (scene.IsLoaded()) UnloadNow(scene);
    return true;
  });
  World::Current().Enqueue(op);
  return op;
}

Scene SceneLoader::ActiveScene() { return World::Current().ActiveScene(); }
bool SceneLoader::SetActiveScene(Scene scene) { return World::Current().SetActiveScene(scene); }
std::vector<Scene> SceneLoader::LoadedScenes() { return World::Current().LoadedScenes(); }
Scene SceneLoader::FindLoaded(const std::string& name) {
  for (Scene s : LoadedScenes())
    if (s.Name() == name) return s;
  return {};
}

Event<Scene, LoadSceneMode>& SceneLoader::SceneLoaded() { return L().loaded; }
Event<Scene>& SceneLoader::SceneUnloaded() { return L().unloaded; }
Event<Scene, Scene>& SceneLoader::ActiveSceneChanged() { return World::Current().activeSceneChanged; }

}  // namespace engine
