/*
 * Stores the declared bind members per class and, when a bindable is bound, runs their accessors
 * on the object to collect its references.
 */
#include "mvvm/binding_util.h"

#include <unordered_map>

#include "engine/type_registry.h"

namespace corvane::MVVM::Runtime {
namespace {
std::unordered_map<std::type_index, std::vector<ValidMemberInfo>>& Cache() {
  static std::unordered_map<std::type_index, std::vector<ValidMemberInfo>> cache;
  return cache;
}
}  // namespace

void BindingUtil::Register(std::type_index type, std::vector<ValidMemberInfo> infos) { Cache()[type] = std::move(infos); }

const std::vector<ValidMemberInfo>& BindingUtil::GetValidMembers(std::type_index type) {
  // An empty list shared by unregistered classes, so the method can return a reference in either
  // case.
  static const std::vector<ValidMemberInfo> none;
  auto it = Cache().find(type);
  return it == Cache().end() ? none : it->second;
}

void BindingUtil::GetReflectionsReferences(IDataModelBindable& target, std::vector<MemberReference>& out) {
  // Yields the address of the complete object, which the accessors cast back to the class typeid
  // names; the interface's own address may differ under multiple inheritance.
  void* self = dynamic_cast<void*>(&target);
  for (const ValidMemberInfo& info : GetValidMembers(typeid(target))) info.references(self, out);
}

void BindingUtil::GetAllReferences(IDataModelBindable& bindable, std::vector<MemberReference>& out) {
  if (bindable.UseReflectionsBinding()) GetReflectionsReferences(bindable, out);
  bindable.GetUsedMembers(out);
}

}  // namespace corvane::MVVM::Runtime
