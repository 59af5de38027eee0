// DataModelInterface: a typed view of one model (generated from the model asset), holding one
// handle per member. CacheMembers() fills the handles by member GUID hash; a hash the model
// does not have is logged and leaves its handle empty. Authored handles normally arrive
// filled; CacheMembers runs again when the model is written or an interface is constructed.
#pragma once

#include <cstdint>
#include <string>

#include "mvvm/data_model.h"
#include "mvvm/handles/data_model_member_reference.h"

namespace corvane::MVVM::Runtime {

class DataModelInterface {
 public:
  DataModelInterface() = default;
  virtual ~DataModelInterface() = default;

  // Before the interface is written out: refresh the handles.
  virtual void OnBeforeSerialize() { CacheMembers(); }
  virtual void OnAfterDeserialize() {}
  // GUID text of the model asset the interface was generated from.
  virtual std::string GetSourceGUID() const = 0;
  virtual void CacheMembers() = 0;

  DataModel* Model() const { return _model.Get(); }
  void SetModel(DataModel* model) {
    _model = engine::Ref<DataModel>(model);
    CacheMembers();
  }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("model", &DataModelInterface::_model);
  }

 protected:
  // Call from the derived constructor taking a model (a virtual call from this base's own
  // constructor would not reach the derived CacheMembers).
  void Construct(DataModel* model) { SetModel(model); }

  void CacheMember(DataModelMemberReference& reference, std::int32_t guidHash, const char* handleName);

 private:
  engine::Ref<DataModel> _model;
};

}  // namespace corvane::MVVM::Runtime
