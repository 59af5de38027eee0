// DataModelMember: one observable piece of state of a data model, with a stable GUID. Members
// are assets: authored ones load from content (next to their model), clones are owned by the
// cloned model. StateKind() (the StateValue alternative the member's state takes, -1 for
// none) lets the model check and convert saved state before touching any member.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/guid_field.h"
#include "engine/asset.h"
#include "engine/fields.h"
#include "mvvm/generic_type.h"
#include "mvvm/member_interfaces.h"

namespace corvane::MVVM::Runtime {

class DataModel;

class DataModelMember : public engine::Asset, public IDataModelMember {
 public:
  using GUIDField = Common::Runtime::GUIDField;

  const std::string& GUID() const final { return _guid.Value(); }
  std::int32_t GUIDHash() const final { return GUIDField::StringToHash(_guid.Value()); }
  const GUIDField& GetGUIDField() const { return _guid; }
  void SetGUIDField(GUIDField guid) { _guid = std::move(guid); }

  virtual const GenericType& GetGenericType() const = 0;
  virtual int StateKind() const { return -1; }

  // The owning model (a clone's members point to the clone).
  DataModel* Model() const { return _model.Get(); }

  // The registered type name, else the C++ name.
  std::string TypeName() const;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("guid", &DataModelMember::_guid).Add("model", &DataModelMember::_model);
  }

 private:
  friend class DataModel;
  GUIDField _guid = GUIDField::Default();
  engine::Ref<DataModel> _model;
};

}  // namespace corvane::MVVM::Runtime
