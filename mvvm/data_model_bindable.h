// IDataModelBindable: a component whose member handles a DataModelBinder points at its
// current model. GetUsedMembers appends a binding reference for every handle in use.
#pragma once

#include <vector>

#include "mvvm/member_reference.h"

namespace corvane::MVVM::Runtime {

class DataModelBinder;

class IDataModelBindable {
 public:
  virtual ~IDataModelBindable() = default;
  virtual bool UseReflectionsBinding() const = 0;
  virtual DataModelBinder* Binder() const = 0;
  virtual void SetBinder(DataModelBinder* binder) = 0;
  virtual void BeforeModelBinded() = 0;
  virtual void GetUsedMembers(std::vector<MemberReference>& out) = 0;
  virtual void AfterModelBinded() = 0;
};

}  // namespace corvane::MVVM::Runtime
