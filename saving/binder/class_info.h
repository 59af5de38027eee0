// The allow-list of the binder: every class a save file may contain is registered here with
// its stored name and library, and only registered classes are ever built from a stream.
// Primitives, strings, object arrays and lists, and the framework's record classes register
// themselves; a registered class T also registers T[] (Array<T>) and the generic list of T
// (std::vector<T>).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "saving/binder/value.h"
#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime {

class TreeBuilder;
class TreeBinder;

enum class ClassKind : std::uint8_t { Primitive, String, Object, Record, List, Array, Surrogate };

struct ClassInfo {
  std::string name;     // the stored full type name
  std::string library;  // the stored library name; empty for system classes
  std::type_index type = typeid(void);
  ClassKind kind = ClassKind::Record;
  bool valueType = false;
  Nrbf::PrimitiveType primitive = Nrbf::PrimitiveType::None;
  const ClassInfo* element = nullptr;  // lists and arrays

  // Writes the record of *self (a T) with the given id.
  void (*writeRecord)(const void* self, std::int32_t id, TreeBuilder& builder) = nullptr;
  // Fills *self (a default T) from a record of this class.
  void (*readRecord)(void* self, const Nrbf::ObjectRecord& record, TreeBinder& binder) = nullptr;
  // A new boxed T with its defaults.
  std::shared_ptr<Object> (*create)() = nullptr;
  // Gives a stored record's fields their adapted values (records only; may be empty).
  std::function<void(void*)> applyDefaults;

  bool IsSystem() const { return library.empty(); }
  // "Name, Library" (system classes name the system library).
  std::string AssemblyQualifiedName() const;
};

// Generic argument lists nest at most this deep in a type name ("List`1[[List`1[[...]]]]").
inline constexpr int MAX_TYPE_NAME_DEPTH = 16;

// Type names with the library qualifications of generic arguments removed, so that a list
// of strings matches whatever system library a writer named. An ArgumentException for a name
// nested deeper than MAX_TYPE_NAME_DEPTH.
std::string CanonicalTypeName(std::string_view name);
// A stored name as an error message shows it: long names cut, with their length.
std::string ShortTypeNameForMessage(std::string_view name);

class SaveTypes {
 public:
  // Takes ownership; a second class of one name or one C++ type is refused.
  static const ClassInfo& Add(std::unique_ptr<ClassInfo> info);
  static const ClassInfo* FindName(std::string_view name);
  static const ClassInfo* FindType(std::type_index type);
};

template <class T>
struct ClassSlot {
  static inline const ClassInfo* info = nullptr;
};

template <class T>
const ClassInfo* AutoRegister();

[[noreturn]] void FailUnregistered(const char* cppName);

template <class T>
const ClassInfo& ClassOf() {
  if (!ClassSlot<T>::info) {
    if (const ClassInfo* found = SaveTypes::FindType(typeid(T))) {
      ClassSlot<T>::info = found;
    } else {
      ClassSlot<T>::info = AutoRegister<T>();
      if (!ClassSlot<T>::info) FailUnregistered(typeid(T).name());
    }
  }
  return *ClassSlot<T>::info;
}

// A stored type name that a type-name binder turns into a registered class, or null for the
// default lookup by name. It can only choose among registered classes.
class TypeNameBinder {
 public:
  virtual ~TypeNameBinder() = default;
  virtual const ClassInfo* BindToType(std::string_view library, std::string_view typeName) const = 0;
};

}  // namespace corvane::Saving::Runtime
