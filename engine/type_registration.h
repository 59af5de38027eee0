// Registering a type: included by the .cpp file that registers it (and by the few that describe
// types they look up), because the registration instantiates the type's field list with its
// JSON readers.
//
//   ENGINE_REGISTER_TYPE(Mover, "Mover");    // in the type's .cpp
#pragma once

#include "engine/fields_json.h"
#include "engine/type_registry.h"

namespace engine {

template <class T>
TypeInfo TypeRegistry::Describe(std::string name) {
  TypeInfo info = DescribeKind<T>(std::move(name));
  if constexpr (DeclaresFields<T>) {
    FieldList<T> f;
    T::DeclareFields(f);
    info.fields = std::move(f.Infos());
  }
  return info;
}

template <class T>
bool TypeRegistry::Register(std::string name) {
  Add(Describe<T>(std::move(name)));
  return true;
}

}  // namespace engine

#define ENGINE_REGISTER_TYPE(Type, Name) \
  static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = ::engine::TypeRegistry::Register<Type>(Name)
