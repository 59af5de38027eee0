/*
 * Attaches the typed handles of the three model views to their members and relays the level
 * workflow's events into the scene manager view. Each view lists its members in CacheMembers(),
 * while binding and unbinding exist just for the scene manager view.
 */
#include "game/common/model_interfaces.h"

namespace corvane::MVVM::Runtime {

// Each line pairs a handle with its member hash and a text giving its kind, value type and name.
// The text is not checked against the handle by the compiler, so a changed type must be changed in
// both.
void SceneManagerModelInterface::CacheMembers() {
  CacheMember(NextSceneGUID, NEXT_SCENE_GUID_HASH, "Property<string> NextSceneGUID");
  CacheMember(CompletedLevelsCount, COMPLETED_LEVELS_COUNT_HASH, "Property<int> CompletedLevelsCount");
  CacheMember(CurrentLevelNumber, CURRENT_LEVEL_NUMBER_HASH, "Property<int> CurrentLevelNumber");
  CacheMember(BeforeLevelLoaded, BEFORE_LEVEL_LOADED_HASH, "Event BeforeLevelLoaded");
  CacheMember(AfterLevelLoaded, AFTER_LEVEL_LOADED_HASH, "Event AfterLevelLoaded");
  CacheMember(BeforeLevelCompletion, BEFORE_LEVEL_COMPLETION_HASH, "Event BeforeLevelCompletion");
  CacheMember(AfterLevelCompletion, AFTER_LEVEL_COMPLETION_HASH, "Event AfterLevelCompletion");
}

void SceneManagerModelInterface::BindEvents() {
  // Load events hang on Manager::Level, whereas the completion events below belong to the manager
  // itself.
  Manager::Level.BeforeLoad.Add<&SceneManagerModelInterface::LevelOnBeforeLoad>(this);
  Manager::Level.AfterLoad.Add<&SceneManagerModelInterface::LevelOnAfterLoad>(this);
  Manager::BeforeLevelCompletion.Add<&SceneManagerModelInterface::OnBeforeLevelCompletion>(this);
  Manager::AfterLevelCompletion.Add<&SceneManagerModelInterface::OnAfterLevelCompletion>(this);
}

// Mirrors BindEvents() line by line; a subscription added there needs its removal here, or the
// workflow keeps calling this object.
void SceneManagerModelInterface::UnbindEvents() {
  Manager::Level.BeforeLoad.Remove<&SceneManagerModelInterface::LevelOnBeforeLoad>(this);
  Manager::Level.AfterLoad.Remove<&SceneManagerModelInterface::LevelOnAfterLoad>(this);
  Manager::BeforeLevelCompletion.Remove<&SceneManagerModelInterface::OnBeforeLevelCompletion>(this);
  Manager::AfterLevelCompletion.Remove<&SceneManagerModelInterface::OnAfterLevelCompletion>(this);
}

void TutorialInterface::CacheMembers() {
  CacheMember(TutorialStart, TUTORIAL_START_HASH, "Event<int> TutorialStart");
  CacheMember(TutorialComplete, TUTORIAL_COMPLETE_HASH, "Event TutorialComplete");
}

void CharacterUpgradesInterface::CacheMembers() {
  CacheMember(InventoryCapacityLevel, INVENTORY_CAPACITY_LEVEL_HASH, "Property<int> InventoryCapacityLevel");
}

}  // namespace corvane::MVVM::Runtime
