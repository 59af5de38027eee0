/*
 * Moves the state of a level's listed objects between the scene and the cross-level save. Awake
 * publishes the instance and fixes the level's key, Load then restores the objects and starts the
 * sequences, and OnSave writes the records back before a save or an unload. Completing the level
 * drops its entry and ends the subscriptions. The save asset is shared by all levels, so the key
 * is handed to it before each read or write.
 */
#include "game/saving/level_save_controller.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "saving/save_system.h"
#include "scene_management/world_graph_manager.h"

namespace Game::Scripts::Runtime::Saving {

using corvane::Saving::Runtime::SaveSystem;
using corvane::SceneManagement::Runtime::WorldGraphManager;

ENGINE_REGISTER_TYPE(LevelSaveController, "LevelSaveController");

namespace {
// Held through engine::StaticState, and read and written by Instance, Awake and OnDestroy.
struct CurrentController {
  LevelSaveController* instance = nullptr;
};
}  // namespace

namespace {
// The name of a listed object's scene object.
std::string NameOf(ISavableObject* object) {
  // The interface itself has no scene object, so one that is not a component is named by its GUID.
  auto* component = dynamic_cast<engine::Component*>(object);
  return component ? component->GetGameObject()->Name() : object->GetGUID();
}
// The earlier entry of objects with the GUID of objects[i]; null when it is the first.
ISavableObject* FirstWithGuid(const std::vector<ISavableObject*>& objects, std::size_t i) {
  // For GUIDs A, B, A, index 2 gives the object at 0, while indices 0 and 1 give null.
  std::string guid = objects[i]->GetGUID();
  for (std::size_t j = 0; j < i; ++j)
    if (objects[j]->GetGUID() == guid) return objects[j];
  return nullptr;
}
}  // namespace

LevelSaveController* LevelSaveController::Instance() { return engine::StaticState<CurrentController>().instance; }

void LevelSaveController::Awake() {
  // The latest controller to awake replaces the one before it.
  engine::StaticState<CurrentController>().instance = this;
  if (auto* handle = WorldGraphManager::Level.Handle()) {
    _levelPath = CrossLevelSave::LevelKey(handle->GUID());
  } else {
    engine::Log::Warning(
        fmt::format("LevelSaveController: the scene {0} is not a level of the world graph; its objects "
                    "start at their defaults and are not saved.",
                    GetGameObject()->GetScene().Name()),
        GetGameObject());
  }
  // Only reports: the entries stay in the list, and SavableObjects leaves them out by the same
  // cast.
  for (std::size_t i = 0; i < _savableObjects.size(); ++i)
    if (!dynamic_cast<ISavableObject*>(_savableObjects[i].Get()))
      engine::Log::Error(fmt::format("LevelSaveController: entry {0} of _savableObjects is {1}; it is not saved.", i,
                                     _savableObjects[i] ? "not a savable object" : "missing"),
                         GetGameObject());
  for (std::size_t i = 0; i < _sequences.size(); ++i)
    if (!dynamic_cast<Sequencer::ISequenceBranch*>(_sequences[i].Get()))
      engine::Log::Error(fmt::format("LevelSaveController: entry {0} of _sequences is {1}; it is not started.", i,
                                     _sequences[i] ? "not a sequence branch" : "missing"),
                         GetGameObject());
}

// Casts again on each call, so a branch destroyed since Awake gives null and is dropped.
std::vector<Sequencer::ISequenceBranch*> LevelSaveController::Sequences() const {
  std::vector<Sequencer::ISequenceBranch*> out;
  out.reserve(_sequences.size());
  for (const auto& entry : _sequences)
    if (auto* branch = dynamic_cast<Sequencer::ISequenceBranch*>(entry.Get())) out.push_back(branch);
  return out;
}

std::vector<ISavableObject*> LevelSaveController::SavableObjects() const {
  std::vector<ISavableObject*> out;
  out.reserve(_savableObjects.size());
  for (const auto& entry : _savableObjects)
    if (auto* savable = dynamic_cast<ISavableObject*>(entry.Get())) out.push_back(savable);
  return out;
}

void LevelSaveController::OnEnable() {
  // A completed level that is enabled again must not subscribe, or the next save would bring its
  // removed entry back.
  if (_completed) return;
  _beforeSave = SaveSystem::onBeforeSave.Subscribe<&LevelSaveController::OnSave>(this);
  _beforeUnload = WorldGraphManager::Level.BeforeUnload.Subscribe<&LevelSaveController::OnLevelUnloading>(this);
  _afterCompletion = WorldGraphManager::AfterLevelCompletion.Subscribe<&LevelSaveController::OnLevelCompleted>(this);
}

void LevelSaveController::OnDisable() {
  _beforeSave.Release();
  _beforeUnload.Release();
  _afterCompletion.Release();
}

void LevelSaveController::OnLevelCompleted(WorldGraphManager*, corvane::SceneManagement::Runtime::SceneHandle*,
                                           engine::Scene scene) {
  // The event may concern another scene, and with an empty key there is no entry to remove.
  if (_levelPath.empty() || scene != GetGameObject()->GetScene()) return;
  _completed = true;
  // Releasing the subscriptions before the removal keeps the coming unload from writing the entry
  // again.
  OnDisable();
  RequireSave().TryRemoveDataByPrefix(_levelPath);
}

void LevelSaveController::OnLevelUnloading(WorldGraphManager*, corvane::SceneManagement::Runtime::SceneHandle*,
                                           engine::Scene scene) {
  if (!_levelPath.empty() && scene == GetGameObject()->GetScene()) OnSave();
}

void LevelSaveController::OnDestroy() {
  auto& current = engine::StaticState<CurrentController>().instance;
  // The next level's controller may already have taken the place, and it must not be cleared by
  // the old one.
  if (current == this) current = nullptr;
}

CrossLevelSave& LevelSaveController::RequireSave() const {
  CrossLevelSave* save = _openableSave.Get();
  if (!save) throw engine::NullReferenceException("LevelSaveController: _openableSave names no cross-level save.");
  return *save;
}

void LevelSaveController::Load() {
  CrossLevelSave& save = RequireSave();
  save.SetLevelPath(_levelPath);
  CrossLevelSave::Records records = save.LoadByCurrentLevel();
  std::vector<ISavableObject*> objects = SavableObjects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ISavableObject* object = objects[i];
    // Checked before the records are looked at, so a repeated GUID never loads the first object's
    // record.
    if (ISavableObject* first = FirstWithGuid(objects, i)) {
      engine::Log::Error(
          fmt::format("LevelSaveController: {0} has the GUID {1} of {2}; it starts from its default and is "
                      "not saved.",
                      NameOf(object), object->GetGUID(), NameOf(first)),
          GetGameObject());
      object->LoadDefault();
      continue;
    }
    const corvane::Saving::Runtime::Value* record = records.TryGet(object->GetGUID());
    // Three outcomes: a record that loads ends the step, a record the object refuses is warned
    // about and then defaulted, and no record at all, as on a first visit, goes to the default
    // silently.
    if (record && object->TryLoad(*record)) continue;
    if (record)
      engine::Log::Warning(fmt::format("LevelSaveController: the record under {0} is a {1}, which that object does not "
                                       "read; it starts from its default.",
                                       object->GetGUID(), record->TypeName()),
                           GetGameObject());
    object->LoadDefault();
  }
  // Runs after the whole loop, so a branch starts with every listed object already restored or at
  // its default.
  for (Sequencer::ISequenceBranch* branch : Sequences()) branch->StartSequence();
}

void LevelSaveController::OnSave() {
  CrossLevelSave& save = RequireSave();
  // Another level's controller may have set its own key on the asset since Load. An empty key
  // makes the Save below write nothing.
  save.SetLevelPath(_levelPath);
  save.Save(SavableObjects());
}

}  // namespace Game::Scripts::Runtime::Saving
