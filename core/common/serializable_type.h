// A reference to a type that survives storage: the type's full name and its module's name
// (see type_catalog.h), resolved again on first use after every change. Stored as
// {"type": full name, "assembly": module name}.
#pragma once

#include <string>

#include "core/common/type_catalog.h"
#include "engine/fields.h"

namespace corvane::Common::Runtime {

class SerializableType {
 public:
  SerializableType() = default;
  explicit SerializableType(const CatalogType* type) { Set(type); }
  template <class T>
  static SerializableType Of() {
    return SerializableType(TypeCatalog::Of<T>());
  }

  // Stores the names of type (empty names for null) and marks the cache dirty.
  SerializableType& Set(const CatalogType* type);
  // Sets the two names as stored (marks the cache dirty).
  SerializableType& SetNames(std::string typeName, std::string moduleName);
  // The resolved type, or null when the names name no catalogued type.
  const CatalogType* Get() const;
  operator const CatalogType*() const { return Get(); }

  const std::string& TypeString() const { return _type; }
  const std::string& AssemblyString() const { return _assembly; }

  // References to the engine's base classes of components, data assets and all objects.
  static SerializableType ComponentBase();
  static SerializableType AssetBase();
  static SerializableType ObjectBase();

  // Called before the value is written to storage.
  void OnBeforeSerialize() { _isDirty = true; }
  std::string ToString() const { return "SerializableType asm " + _assembly + " t " + _type; }

 private:
  std::string _type;
  std::string _assembly;
  mutable const CatalogType* _cachedType = nullptr;
  mutable bool _isDirty = true;
};

}  // namespace corvane::Common::Runtime

namespace engine {

template <>
struct FieldTraits<corvane::Common::Runtime::SerializableType> {
  using SerializableType = corvane::Common::Runtime::SerializableType;
  static void Load(SerializableType& v, const Json& j, LoadContext& ctx);
  static void Copy(SerializableType& dst, const SerializableType& src, CopyContext&) {
    dst.SetNames(src.TypeString(), src.AssemblyString());
  }
  static Json Show(const SerializableType& v);
};

}  // namespace engine
