// The game's typed views of its three shared models. The member hashes are StringToHash of the
// member GUIDs of the model assets in content/models/ and must stay in step with them.
#pragma once

#include <string>

#include "mvvm/data_model_interface.h"
#include "mvvm/handles/event.h"
#include "mvvm/handles/property.h"
#include "scene_management/world_graph_manager.h"

namespace corvane::MVVM::Runtime {

// The level workflow's counters and events. BindEvents() relays the workflow's level loads and
// completions into the four event handles until UnbindEvents().
class SceneManagerModelInterface : public DataModelInterface {
 public:
  // Identifies the model as a whole, while the hashes below identify single members within it.
  static constexpr const char* SOURCE_GUID = "9029d2dc359ffcb4d89baf599560acdf";
  static constexpr std::int32_t NEXT_SCENE_GUID_HASH = 1566968654;
  // Hashes are signed 32-bit values, so some are negative; the sign is part of the value and must
  // be kept.
  static constexpr std::int32_t COMPLETED_LEVELS_COUNT_HASH = -1171757678;
  static constexpr std::int32_t CURRENT_LEVEL_NUMBER_HASH = 589813861;
  static constexpr std::int32_t BEFORE_LEVEL_LOADED_HASH = 1324386352;
  static constexpr std::int32_t AFTER_LEVEL_LOADED_HASH = 2038706393;
  static constexpr std::int32_t BEFORE_LEVEL_COMPLETION_HASH = 1717912226;
  static constexpr std::int32_t AFTER_LEVEL_COMPLETION_HASH = 1563402720;

  // Does not call Construct(), so no model is given at this point; LevelEventsDispatcher holds its
  // view this way, as a declared field.
  SceneManagerModelInterface() = default;
  // Construct() runs in this class's constructor body, when the handles already exist and virtual
  // calls reach this class's overrides. From the base constructor they would not.
  explicit SceneManagerModelInterface(DataModel* model) { Construct(model); }

  std::string GetSourceGUID() const override { return SOURCE_GUID; }
  void CacheMembers() override;

  Property<std::string> NextSceneGUID;
  Property<std::int32_t> CompletedLevelsCount;
  Property<std::int32_t> CurrentLevelNumber;
  // These four are the model's own events, distinct from the manager's events that set them off.
  // Listeners here need no knowledge of the workflow.
  Event<> BeforeLevelLoaded;
  Event<> AfterLevelLoaded;
  Event<> BeforeLevelCompletion;
  Event<> AfterLevelCompletion;

  // The subscriptions hold this object's address, so it must not be moved or destroyed before
  // UnbindEvents() has run.
  void BindEvents();
  void UnbindEvents();

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // This static method hides the base class's one of the same name, so the base fields are
    // listed only through this explicit call.
    DataModelInterface::DeclareFields(f);
    // The names are plain strings that the compiler cannot match to the members, so renaming a
    // member means looking at both.
    f.Add("NextSceneGUID", &SceneManagerModelInterface::NextSceneGUID)
        .Add("CompletedLevelsCount", &SceneManagerModelInterface::CompletedLevelsCount)
        .Add("CurrentLevelNumber", &SceneManagerModelInterface::CurrentLevelNumber)
        .Add("BeforeLevelLoaded", &SceneManagerModelInterface::BeforeLevelLoaded)
        .Add("AfterLevelLoaded", &SceneManagerModelInterface::AfterLevelLoaded)
        .Add("BeforeLevelCompletion", &SceneManagerModelInterface::BeforeLevelCompletion)
        .Add("AfterLevelCompletion", &SceneManagerModelInterface::AfterLevelCompletion);
  }

 private:
  using Manager = corvane::SceneManagement::Runtime::WorldGraphManager;
  using Handle = corvane::SceneManagement::Runtime::SceneHandle;
  // The relays drop the workflow's arguments: a listener learns that a load begins, but not of
  // which level. The parameter lists must fit the workflow's events, and this one carries no
  // scene, unlike the other three.
  void LevelOnBeforeLoad(Manager*, Handle*) { BeforeLevelLoaded.Invoke(); }
  void LevelOnAfterLoad(Manager*, Handle*, engine::Scene) { AfterLevelLoaded.Invoke(); }
  void OnBeforeLevelCompletion(Manager*, Handle*, engine::Scene) { BeforeLevelCompletion.Invoke(); }
  void OnAfterLevelCompletion(Manager*, Handle*, engine::Scene) { AfterLevelCompletion.Invoke(); }
};

// Tutorial step start (with the step number) and completion.
class TutorialInterface : public DataModelInterface {
 public:
  // This view has no binding methods: its events are raised by whoever holds the view, not relayed
  // from the workflow.
  static constexpr const char* SOURCE_GUID = "913593fb4271a654f903b6e52d26d9c4";
  static constexpr std::int32_t TUTORIAL_START_HASH = 1140164886;
  static constexpr std::int32_t TUTORIAL_COMPLETE_HASH = 1311332062;

  TutorialInterface() = default;
  explicit TutorialInterface(DataModel* model) { Construct(model); }

  std::string GetSourceGUID() const override { return SOURCE_GUID; }
  void CacheMembers() override;

  // The integer is the step number; completion carries no argument, so a listener that needs the
  // step has to remember it from the start event.
  Event<std::int32_t> TutorialStart;
  Event<> TutorialComplete;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    DataModelInterface::DeclareFields(f);
    f.Add("TutorialStart", &TutorialInterface::TutorialStart).Add("TutorialComplete", &TutorialInterface::TutorialComplete);
  }
};

// The carried inventory's capacity upgrade level.
class CharacterUpgradesInterface : public DataModelInterface {
 public:
  static constexpr const char* SOURCE_GUID = "0d29622e1bb80104c92742f92fb76ef5";
  static constexpr std::int32_t INVENTORY_CAPACITY_LEVEL_HASH = -1551695669;

  CharacterUpgradesInterface() = default;
  explicit CharacterUpgradesInterface(DataModel* model) { Construct(model); }

  std::string GetSourceGUID() const override { return SOURCE_GUID; }
  void CacheMembers() override;

  // Holds an upgrade level, not a number of items; turning one into the other is left to the
  // property's readers.
  Property<std::int32_t> InventoryCapacityLevel;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    DataModelInterface::DeclareFields(f);
    f.Add("InventoryCapacityLevel", &CharacterUpgradesInterface::InventoryCapacityLevel);
  }
};

}  // namespace corvane::MVVM::Runtime
