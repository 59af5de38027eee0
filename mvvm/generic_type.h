// GenericType: the run-time description of a member's value type (GetGenericType()). It tells
// whether a value of the type can be assigned to another type: the same type, the root
// "object" type (Boxed), or, for engine references Ref<U>, a Ref<V> where U derives from V.
// The derivation test throws a null U* and lets a handler for V* decide, which is the one
// standard way to ask the compiler's class hierarchy at run time; it only runs when handles
// validate their authored references.
#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/object.h"

namespace corvane::MVVM::Runtime {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeDisplayName() {
  if constexpr (std::is_same_v<T, void>) return "void";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
  else if constexpr (std::is_same_v<T, std::int64_t>) return "long";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_same_v<T, std::any>) return "object";
  else return DemangledTypeName(typeid(T));
}

template <class T>
struct RefTarget {
  using type = void;
};
template <class U>
struct RefTarget<engine::Ref<U>> {
  using type = U;
};

class GenericType {
 public:
  template <class T>
  static const GenericType& Of() {
    static const GenericType instance(typeid(T), &TypeDisplayName<T>, ThrowerOf<T>());
    return instance;
  }

  std::type_index Type() const { return _type; }
  std::string Name() const { return _name(); }

  template <class Target>
  bool AssignableTo() const {
    if constexpr (std::is_same_v<Target, std::any>) return true;
    if (_type == std::type_index(typeid(Target))) return true;
    using V = typename RefTarget<Target>::type;
    if constexpr (!std::is_void_v<V>) {
      if (!_throwAsPointer) return false;
      try {
        _throwAsPointer();
      } catch (V*) {
        return true;
      } catch (...) {
      }
    }
    return false;
  }

  bool operator==(const GenericType& o) const { return _type == o._type; }

 private:
  using Thrower = void (*)();
  GenericType(const std::type_info& t, std::string (*name)(), Thrower thrower)
      : _type(t), _name(name), _throwAsPointer(thrower) {}

  template <class T>
  static Thrower ThrowerOf() {
    using U = typename RefTarget<T>::type;
    if constexpr (std::is_void_v<U>)
      return nullptr;
    else
      return [] { throw static_cast<U*>(nullptr); };
  }

  std::type_index _type;
  std::string (*_name)();
  Thrower _throwAsPointer;
};

}  // namespace corvane::MVVM::Runtime
