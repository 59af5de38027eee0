/*
 * Keeps one dictionary of records per level in the runtime data, under the key in _levelPath,
 * which has to be set before loading or saving.
 */
#include "game/saving/cross_level_save.h"

#include "engine/log.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Saving {

using corvane::Saving::Runtime::Value;

ENGINE_REGISTER_TYPE(CrossLevelSave, "CrossLevelSave");

CrossLevelSave::Records CrossLevelSave::LoadByCurrentLevel() const {
  if (_levelPath.empty()) return {};
  const Value* stored = _runtimeData.Map().TryGet(_levelPath);
  if (!stored) return {};
  if (const Records* records = stored->TryGet<Records>()) return *records;
  return {};
}

void CrossLevelSave::Save(const std::vector<ISavableObject*>& saveObjects) {
  if (_levelPath.empty()) return;
  // The old entry goes first, so the Add below meets no entry under this key.
  TryRemoveDataByPrefix(_levelPath);
  Records records;
  for (ISavableObject* object : saveObjects) {
    std::string guid = object->GetGUID();
    if (records.ContainsKey(guid)) {
      engine::Log::Error(guid + " already has in saves!");
      continue;
    }
    records.Add(guid, object->ExtractSave());
  }
  _runtimeData.Map().Add(_levelPath, Value::Of(std::move(records)));
}

void CrossLevelSave::TryRemoveDataByPrefix(const std::string& prefix) {
  auto& map = _runtimeData.Map();
  // Keys are gathered first so that the map is not changed while it is being iterated.
  std::vector<std::string> doomed;
  for (auto [key, value] : map)
    if (key.find(prefix) != std::string::npos) doomed.push_back(key);
  for (const std::string& key : doomed) map.Remove(key);
}

void CrossLevelSave::Deserialize(Entries saveFileData) {
  // _file is replaced only once the runtime data has accepted the entries.
  _runtimeData.FromSave(saveFileData);
  _file = std::move(saveFileData);
}

}  // namespace Game::Scripts::Runtime::Saving
