// Registered component and asset types: a name, a factory and the field declaration. Types
// register once at static initialisation (see engine/type_registration.h):
//
//   ENGINE_REGISTER_TYPE(Mover, "Mover");    // in the type's .cpp
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/fields.h"
#include "engine/object.h"

namespace engine {

class Asset;
class Component;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Object>()> create;
  std::function<void*(Object*)> self;  // the object as its own type, for the fields
  std::vector<FieldInfo> fields;
  bool isComponent = false;
  bool isAsset = false;
  // Run-time type tests: whether an object is one of this type, and (through a thrower that
  // throws a null pointer of another type, see IsSameOrDerived) whether another type is this
  // type or derives from it.
  bool (*isInstance)(const Object*) = nullptr;
  bool (*catchesPointer)(void (*thrower)()) = nullptr;
  void (*throwNull)() = nullptr;  // throws a null pointer of this type
};

class TypeRegistry {
 public:
  // Defined in engine/type_registration.h.
  template <class T>
  static bool Register(std::string name);
  // The description Register records, for types that are looked up without being registered.
  template <class T>
  static TypeInfo Describe(std::string name);
  // The same without the field declaration (name, factory, type tests): all that a look-up of an
  // unregistered type needs, and it needs no JSON.
  template <class T>
  static TypeInfo DescribeKind(std::string name);

  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(const std::type_info& type);
  static const TypeInfo* Of(const Object& o) { return Find(typeid(o)); }
  static std::vector<std::string> Names();

 private:
  static void Add(TypeInfo info);
};

template <class T>
TypeInfo TypeRegistry::DescribeKind(std::string name) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Object>(new T()); };
  info.self = [](Object* o) -> void* { return static_cast<T*>(o); };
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

// Whether U is the described type or derives from it, and whether the described type is U
// or derives from U. Each costs a thrown exception: callers cache the answers.
template <class U>
bool IsSameOrDerived(const TypeInfo& base) {
  return base.catchesPointer && base.catchesPointer([] { throw static_cast<U*>(nullptr); });
}
template <class U>
bool ConvertsTo(const TypeInfo& derived) {
  if (!derived.throwNull) return false;
  try {
    derived.throwNull();
  } catch (U*) {
    return true;
  } catch (...) {
  }
  return false;
}

// Full name of a type's authored fields, for the inspector.
Json ShowObject(Object& o);

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
