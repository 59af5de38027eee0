// Registering a type: included by the .cpp file that registers it (and by the few that describe
// types they look up), because the registration instantiates the type's field list with its
// JSON readers.
//
//   ENGINE_REGISTER_TYPE(Mover, "Mover");    // in the type's .cpp
#pragma once

#include "engine/fields_json.h"
#include "engine/type_registry.h"

namespace engine {

class Component;
class Asset;

template <class T>
TypeInfo TypeRegistry::Describe(std::string name) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Object>(new T()); };
  info.self = [](Object* o) -> void* { return static_cast<T*>(o); };
  if constexpr (DeclaresFields<T>) {
    FieldList<T> f;
    T::DeclareFields(f);
    info.fields = std::move(f.Infos());
  }
  info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
  info.catchesPointer = [](void (*thrower)()) {
    try {
      thrower();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  };
  info.throwNull = [] { throw static_cast<T*>(nullptr); };
  info.isComponent = std::is_base_of_v<Component, T>;
  info.isAsset = std::is_base_of_v<Asset, T>;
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
