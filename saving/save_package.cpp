/*
 * Keeps the sub-saves' data in one map from ID to stored value: Serialize refills it from the
 * sub-saves, and Deserialize hands each one its entry back. Empty references are skipped
 * throughout.
 */
#include "saving/save_package.h"

#include "engine/type_registration.h"

namespace corvane::Saving::Runtime {

ENGINE_REGISTER_TYPE(SavePackage, "SavePackage");

bool SavePackage::Register(Runtime::SaveSystem& saveSystem) {
  bool ok = AdaptableSave::Register(saveSystem);
  // Register stands left of the &&, so the remaining sub-saves are still registered after one
  // fails.
  for (auto& sub : _subSaves)
    if (SaveableBase* s = sub.Get()) ok = s->Register(saveSystem) && ok;
  return ok;
}

void SavePackage::SetLoadState(bool state) {
  AdaptableSave::SetLoadState(state);
  for (auto& sub : _subSaves)
    if (SaveableBase* s = sub.Get()) s->SetLoadState(state);
}

void SavePackage::LoadDefault() {
  for (auto& sub : _subSaves)
    if (SaveableBase* s = sub.Get()) s->LoadDefault();
}

Array<AdaptableSave::Entry> SavePackage::Serialize() {
  auto& map = _runtimeData.Map();
  // Without this, entries of an earlier load or save would still be in the map.
  map.Clear();
  for (auto& sub : _subSaves)
    if (SaveableBase* s = sub.Get()) map.Add(s->ID(), s->SerializeWithoutType());
  return _runtimeData.ToSave();
}

void SavePackage::Deserialize(Array<Entry> saveFileData) {
  _runtimeData.FromSave(saveFileData);
  // FromSave reads the data, so the move has to come after it.
  _file = std::move(saveFileData);
  for (auto& sub : _subSaves) {
    SaveableBase* s = sub.Get();
    if (!s) continue;
    // A sub-save with no entry in the file, such as one added since it was written, starts from
    // its defaults.
    if (const Value* v = _runtimeData.Map().TryGet(s->ID()))
      s->DeserializeWithoutType(*v);
    else
      s->LoadDefault();
  }
}

}  // namespace corvane::Saving::Runtime
