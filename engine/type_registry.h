// Registered component and asset types: a name, a factory and the field declaration. Types
// register once at static initialisation (see engine/type_registration.h):
//
//   ENGINE_REGISTER_TYPE(Mover, "Mover");    // in the type's .cpp
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/fields.h"
#include "engine/object.h"

namespace engine {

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

  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(const std::type_info& type);
  static const TypeInfo* Of(const Object& o) { return Find(typeid(o)); }
  static std::vector<std::string> Names();

 private:
  static void Add(TypeInfo info);
};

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
