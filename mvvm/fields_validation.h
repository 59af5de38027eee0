// Checks of authored member references: a handle whose member is of the wrong kind or value
// type logs "DataModelFieldValidator: ..." and is cleared, and the program goes on.
#pragma once

#include <string>

#include "mvvm/data_model_member.h"

namespace corvane::MVVM::Runtime {

// Forward declarations are enough for the class below. The template bodies follow the late
// includes, because their casts and handle calls need complete types.
class DataModelMemberReference;
template <class T>
class DataModelProperty;
template <class T>
class DataModelEvent;
template <class T>
class IDataModelCollectionProperty;

class FieldsValidation {
 public:
  using Validator = bool (*)(const DataModelMember* member);

  // Runs validator on the handle's member and rejects the member when it returns false. Target
  // only supplies the type name for the error line, so it should match the validator's own type
  // argument.
  template <class Target>
  static void Validate(DataModelMemberReference& reference, Validator validator);

  // Null is not assignable. An int member fails for a float Target because plain types must match
  // exactly, while a Ref<Derived> member passes for Ref<Base>.
  template <class Target>
  static bool TypeAssignable(const DataModelMember* member) {
    return member && member->GetGenericType().template AssignableTo<Target>();
  }
  template <class Target>
  static bool IsPropertyValid(const DataModelMember* obj);
  template <class Target>
  static bool IsEventValid(const DataModelMember* obj);
  template <class Target>
  static bool IsCollectionPropertyValid(const DataModelMember* obj);

  // Logs the error and clears the reference.
  static void Reject(DataModelMemberReference& reference, const DataModelMember& member, const std::string& targetType);
};

}  // namespace corvane::MVVM::Runtime

#include "mvvm/data_model_event.h"
#include "mvvm/data_model_property.h"
#include "mvvm/handles/data_model_member_reference.h"

namespace corvane::MVVM::Runtime {

template <class Target>
void FieldsValidation::Validate(DataModelMemberReference& reference, Validator validator) {
  DataModelMember* member = reference.Reference();
  // An empty or missing reference is not an error here and stays as it is, so validator receives a
  // usable member.
  if (engine::IsMissing(member) || validator(member)) return;
  Reject(reference, *member, TypeDisplayName<Target>());
}

template <class Target>
bool FieldsValidation::IsPropertyValid(const DataModelMember* obj) {
  return dynamic_cast<const DataModelProperty<void>*>(obj) && TypeAssignable<Target>(obj);
}
template <class Target>
bool FieldsValidation::IsEventValid(const DataModelMember* obj) {
  return dynamic_cast<const DataModelEvent<void>*>(obj) && TypeAssignable<Target>(obj);
}
template <class Target>
bool FieldsValidation::IsCollectionPropertyValid(const DataModelMember* obj) {
  // The collection interface is not a base of DataModelMember, so this is a cross cast that
  // depends on the object's dynamic type.
  return dynamic_cast<const IDataModelCollectionProperty<void>*>(obj) && TypeAssignable<Target>(obj);
}

}  // namespace corvane::MVVM::Runtime
