// Saveables: authored data assets that each own one piece of the saved state and turn it
// into one storable object (a Value) and back. The save system registers them under their
// IDs, loads them at start-up and saves them on demand.
#pragma once

#include <string>

#include "engine/asset.h"
#include "saving/binder/value.h"
#include "saving/save_id.h"

namespace corvane::Saving::Runtime {

class SaveSystem;

class SaveableBase : public engine::Asset {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_saveID", &SaveableBase::_saveID);
  }

  virtual std::string ID() const { return _saveID.ToString(); }
  virtual bool Register(SaveSystem& saveSystem);
  // True when stored data was read.
  virtual bool Load() = 0;
  virtual void Save() = 0;
  virtual void LoadDefault() = 0;
  virtual void SetLoadState(bool state) { _successfulyLoaded = state; }
  virtual void DeserializeWithoutType(const Value& file) = 0;
  virtual Value SerializeWithoutType() = 0;
  // Refuses an authored saveable without a save ID (or of ID type GUID without an authored
  // GUID, which would change at every start): its file would never be found again.
  void OnFieldsLoaded(const nlohmann::json* fields, engine::LoadContext& ctx) override;
  // Hooks of the asset serialization; nothing here.
  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize() {}

  bool SuccessfulyLoaded() const { return _successfulyLoaded; }
  Runtime::SaveSystem* SaveSystem() const { return _saveSystem; }
  SaveID& GetSaveID() { return _saveID; }
  void SetSaveID(SaveID id) { _saveID = std::move(id); }

 protected:
  SaveID _saveID;
  bool _successfulyLoaded = false;
  Runtime::SaveSystem* _saveSystem = nullptr;
};

}  // namespace corvane::Saving::Runtime
