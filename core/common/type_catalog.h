// The catalog of types that can be named in stored data: each registered type has a full
// name and the name of the code module (layer library) that defines it, and is found again by
// the text "Full.Name, module". Types register once at static initialisation:
//
//   CORE_CATALOG_TYPE(Shelf, "Game.Scripts.Runtime.Interactions.Shelf", "game_interactions");
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace corvane::Common::Runtime {

struct CatalogType {
  std::string fullName;
  std::string moduleName;
  std::type_index type = typeid(void);
};

class TypeCatalog {
 public:
  // Registers type under the two names; a second registration of the same type or of the
  // same names keeps the first. Returns the entry in use for type.
  static const CatalogType* Register(const std::type_info& type, std::string fullName, std::string moduleName);
  template <class T>
  static const CatalogType* Register(std::string fullName, std::string moduleName) {
    return Register(typeid(T), std::move(fullName), std::move(moduleName));
  }
  // "Full.Name, module" (blanks around the parts ignored); null when unknown or malformed.
  static const CatalogType* Resolve(std::string_view qualifiedName);
  static const CatalogType* Find(std::string_view fullName, std::string_view moduleName);
  static const CatalogType* Find(const std::type_info& type);
  template <class T>
  static const CatalogType* Of() {
    return Find(typeid(T));
  }
};

// A readable name of a type for messages: its catalog or engine type name, else the
// demangled language name.
std::string TypeDisplayName(const std::type_info& type);

}  // namespace corvane::Common::Runtime

#define CORE_CATALOG_CONCAT_INNER(a, b) a##b
#define CORE_CATALOG_CONCAT(a, b) CORE_CATALOG_CONCAT_INNER(a, b)
#define CORE_CATALOG_TYPE(Type, FullName, ModuleName)                              \
  static const ::corvane::Common::Runtime::CatalogType* CORE_CATALOG_CONCAT(         \
      core_catalogued_, __COUNTER__) = ::corvane::Common::Runtime::TypeCatalog::Register<Type>(FullName, ModuleName)
