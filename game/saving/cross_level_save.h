// The save asset shared by all levels: a key-value save with one entry per level, keyed
// "Level_" + the GUID of the level's scene handle, whose value is a string-keyed dictionary
// from savable GUID to that object's record. Saving a level rewrites only its own entry.
//
// The current level's key (_levelPath) is set by the level's save controller before it reads or
// writes; an empty key reads as no records and writes nothing.
#pragma once

#include <string>
#include <vector>

#include "game/common/savable_object.h"
#include "saving/adaptable_save.h"
#include "saving/binder/dictionary.h"

namespace Game::Scripts::Runtime::Saving {

class CrossLevelSave : public corvane::Saving::Runtime::AdaptableSave {
 public:
  using Records = corvane::Saving::Runtime::Dictionary<corvane::Saving::Runtime::Value>;
  using Entries = corvane::Saving::Runtime::Array<Entry>;

  static constexpr const char* LEVEL_KEY_PREFIX = "Level_";
  // "Level_" + the scene handle's GUID.
  static std::string LevelKey(const std::string& sceneHandleGuid) { return LEVEL_KEY_PREFIX + sceneHandleGuid; }

  const std::string& LevelPath() const { return _levelPath; }
  void SetLevelPath(std::string levelPath) { _levelPath = std::move(levelPath); }

  // The records under the current level's key; an empty map when there is none or the value
  // there is not a dictionary of records.
  Records LoadByCurrentLevel() const;
  // Replaces the current level's entry with the records of saveObjects, in order; a GUID met a
  // second time is logged and skipped.
  void Save(const std::vector<ISavableObject*>& saveObjects);
  using AdaptableSave::Save;
  // Removes every key that contains prefix anywhere.
  void TryRemoveDataByPrefix(const std::string& prefix);

  void LoadDefault() override { Deserialize({}); }
  Entries Serialize() override { return _runtimeData.ToSave(); }
  // Keeps the entries and rebuilds the runtime data from them; a repeated key fails and leaves
  // the runtime data as it was.
  void Deserialize(Entries saveFileData) override;

  const engine::OrderedMap<std::string, corvane::Saving::Runtime::Value>& RuntimeMap() const { return _runtimeData.Map(); }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    AdaptableSave::DeclareFields(f);
  }

 private:
  std::string _levelPath;
};

}  // namespace Game::Scripts::Runtime::Saving
