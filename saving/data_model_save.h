// The saved state of data models: an entry per model, keyed by the model's GUID, whose value
// is the model's member records (DataModel+MemberSave: the member GUID and its boxed state).
// Listed models are restored at every load; models added at run time are saved with them
// and restored by whoever adds them (LoadModel).
#pragma once

#include <vector>

#include "engine/ordered_map.h"
#include "mvvm/data_model.h"
#include "saving/adaptable_save.h"

namespace corvane::Saving::Runtime {

// The stored form of one member record.
struct MemberSaveRecord {
  std::string guid;
  Value data;

  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("guid", &MemberSaveRecord::guid);
    f.Add("data", &MemberSaveRecord::data);
  }
};

class DataModelSave : public AdaptableSave {
 public:
  using DataModel = MVVM::Runtime::DataModel;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    AdaptableSave::DeclareFields(f);
    f.Add("_models", &DataModelSave::_models);
  }

  std::vector<engine::Ref<DataModel>>& Models() { return _models; }
  engine::OrderedSet<DataModel*>& RuntimeModels() { return _runtimeModels; }

  // Sets the model's state from the loaded entry of its GUID, or its default state.
  void LoadModel(DataModel& model);

  // Also refuses a listed model without an authored GUID: it would get a new one at every
  // start, and the next save would drop its saved state.
  void OnFieldsLoaded(const nlohmann::json* fields, engine::LoadContext& ctx) override;

  void LoadDefault() override;
  Array<Entry> Serialize() override;
  void Deserialize(Array<Entry> saveFileData) override;

  static Array<MemberSaveRecord> ToRecords(const std::vector<MVVM::Runtime::MemberSave>& state);
  // An invalid-cast error for a value that no member state can hold.
  static std::vector<MVVM::Runtime::MemberSave> FromRecords(const Array<MemberSaveRecord>& records);

 private:
  std::vector<engine::Ref<DataModel>> _models;
  engine::OrderedSet<DataModel*> _runtimeModels;
};

}  // namespace corvane::Saving::Runtime
