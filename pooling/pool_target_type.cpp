/*
 * Translates between type names and engine type descriptions, treating the component base class as
 * a special case under the name "Component" in both directions.
 */
#include "pooling/pool_target_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/component.h"
#include "engine/type_registration.h"

namespace corvane::Pooling::Runtime {

const engine::TypeInfo* FindComponentType(const std::string& name) {
  // Static because the function hands out its address, which must stay valid after the call.
  static const engine::TypeInfo anyComponent = engine::TypeRegistry::Describe<engine::Component>("Component");
  if (name == anyComponent.name) return &anyComponent;
  const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
  return info && info->isComponent ? info : nullptr;
}

std::string TypeName(const std::type_info& type) {
  if (type == typeid(engine::Component)) return "Component";
  if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->name;
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter; a non-zero
  // status falls back to the raw name.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace corvane::Pooling::Runtime
