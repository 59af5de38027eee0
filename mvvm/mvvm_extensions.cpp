/*
 * Resolves members through the model's cache and turns a bindable into its component.
 */
#include "mvvm/mvvm_extensions.h"

#include "mvvm/data_model_bindable.h"

namespace corvane::MVVM::Runtime {

bool MVVMExtensions::TryGetMember(DataModel& model, std::string_view guid, DataModelMember*& member) {
  // The text is hashed first, so both overloads share one lookup by hash.
  return TryGetMember(model, Common::Runtime::GUIDField::StringToHash(guid), member);
}

bool MVVMExtensions::TryGetMember(DataModel& model, std::int32_t guidHash, DataModelMember*& member) {
  return model.MembersCache().TryGetMember(guidHash, member);
}

engine::Component* MVVMExtensions::GetComponent(IDataModelBindable* bindable) {
  // Yields null when bindable is null or its object is not a component.
  return dynamic_cast<engine::Component*>(bindable);
}

}  // namespace corvane::MVVM::Runtime
