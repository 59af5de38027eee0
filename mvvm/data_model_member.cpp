/*
 * Resolves the name from the object's most derived class, because typeid on a polymorphic object
 * is dynamic.
 */
#include "mvvm/data_model_member.h"

#include "engine/type_registry.h"

namespace corvane::MVVM::Runtime {

std::string DataModelMember::TypeName() const {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Of(*this)) return info->name;
  return DemangledTypeName(typeid(*this));
}

}  // namespace corvane::MVVM::Runtime
