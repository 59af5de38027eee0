// Names and descriptions of the types pools hand out: a registered component type by its
// registered name, or "Component" for any component.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/type_registry.h"

namespace corvane::Pooling::Runtime {

// The description of a component type by name; null when no component type has that name.
const engine::TypeInfo* FindComponentType(const std::string& name);
// The description of T: the registered one, else its kind described on the spot (a pool only
// needs the name and the type test).
template <class T>
const engine::TypeInfo& DescribeType();
// The registered name of a type, else its readable C++ name.
std::string TypeName(const std::type_info& type);

template <class T>
const engine::TypeInfo& DescribeType() {
  static const engine::TypeInfo info = [] {
    if (const engine::TypeInfo* registered = engine::TypeRegistry::Find(typeid(T))) return *registered;
    return engine::TypeRegistry::DescribeKind<T>(TypeName(typeid(T)));
  }();
  return info;
}

}  // namespace corvane::Pooling::Runtime
