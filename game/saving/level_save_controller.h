// The level's save controller: one per level scene. At the level's first frame it restores every
// listed savable object from the level's entry in the cross-level save, or resets it to its
// default, in list order; this pass is what brings the level's objects into their starting
// state, saved or not. Whenever the save system is about to write, it replaces the level's
// entry with fresh records. It also exposes the data model of the level's item types, through
// which stockpiles resolve saved item GUIDs. Once every object is restored, the pass ends by
// starting the level's root sequence branches (_sequences, in order), which reveal the
// tutorial steps and purchasing spots from where the save left them.
//
// Decisions:
// - The restoring pass runs at the first frame (Start) rather than at activation, so every
//   object of the scene has been created and set up (a grid builds its cells when it awakes)
//   whatever the order of the objects in the scene.
// - The level's key is taken when the controller awakes, from the level the world graph is
//   loading, and kept: a save raised while the next level loads still writes this level's
//   objects under this level's key. A scene that is not a level of the world graph has no key:
//   its objects start at their defaults and nothing of it is saved (logged once).
// - When the world graph is about to unload the level (to load another one), the level's entry
//   is rewritten at once, while its objects are still whole: going back later finds the level as
//   it was left, not as the last periodic save had it. The entry reaches the disk with the next
//   save.
// - Once the world graph completes the level, its entry is removed and the level saves nothing
//   more, neither periodically nor when it unloads: a completed level is played again only when
//   the chain comes back to it (after its last level the next start begins at the entry level),
//   and then it starts afresh instead of with every purchase made and nothing left to do.
// - Two listed objects with one GUID would both read the first one's record (a stockpile's
//   goods twice): the later one is reported, naming both objects, and starts from its default;
//   saving keeps only the first, as the save asset does for any repeated GUID.
// - A listed entry that is missing or not a savable object (or, in _sequences, not a sequence
//   branch) is reported when the controller awakes and left out. Entries are held as
//   references and resolved at each pass, so an object destroyed meanwhile is left out too.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "game/common/savable_object.h"
#include "game/common/sequence_branch.h"
#include "game/saving/cross_level_save.h"
#include "mvvm/data_model.h"

namespace corvane::SceneManagement::Runtime {
class SceneHandle;
class WorldGraphManager;
}  // namespace corvane::SceneManagement::Runtime

namespace Game::Scripts::Runtime::Saving {

class LevelSaveController : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_openableSave", &LevelSaveController::_openableSave)
        .Add("_worldItems", &LevelSaveController::_worldItems)
        .Add("_savableObjects", &LevelSaveController::_savableObjects)
        .Add("_sequences", &LevelSaveController::_sequences);
  }

  // The controller of the level loaded last; null when there is none.
  static LevelSaveController* Instance();

  corvane::MVVM::Runtime::DataModel* WorldWorldItems() const { return _worldItems.Get(); }
  CrossLevelSave* OpenableSave() const { return _openableSave.Get(); }
  const std::string& LevelPath() const { return _levelPath; }
  // The listed objects that are savable and still exist, in load order.
  std::vector<ISavableObject*> SavableObjects() const;
  // The listed root branches that still exist, in start order.
  std::vector<Sequencer::ISequenceBranch*> Sequences() const;

  void Load();
  void OnSave();

 protected:
  void Awake() override;
  void Start() override { Load(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  CrossLevelSave& RequireSave() const;
  void OnLevelUnloading(corvane::SceneManagement::Runtime::WorldGraphManager* manager,
                        corvane::SceneManagement::Runtime::SceneHandle* handle, engine::Scene scene);
  void OnLevelCompleted(corvane::SceneManagement::Runtime::WorldGraphManager* manager,
                        corvane::SceneManagement::Runtime::SceneHandle* handle, engine::Scene scene);

  engine::Ref<CrossLevelSave> _openableSave;
  engine::Ref<corvane::MVVM::Runtime::DataModel> _worldItems;
  std::vector<engine::Ref<engine::Component>> _savableObjects;
  std::vector<engine::Ref<engine::Component>> _sequences;

  std::string _levelPath;
  engine::Subscription _beforeSave;
  engine::Subscription _beforeUnload;
  engine::Subscription _afterCompletion;
  bool _completed = false;  // the world graph has completed the level: nothing more is saved
};

}  // namespace Game::Scripts::Runtime::Saving
