/*
 * Keeps a type reference as two names and looks the type up in the catalog only when asked.
 * SetNames marks the cached pointer stale, and Get resolves it once and keeps the answer until the
 * next change. Loading and copying also go through SetNames, so they never carry over an old
 * pointer.
 */
#include "core/common/serializable_type.h"

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/fields_json.h"

namespace corvane::Common::Runtime {

// The three base references below rely on these entries: Of stores empty names for a type that is
// not in the catalog.
CORE_CATALOG_TYPE(engine::Object, "engine.Object", "engine");
CORE_CATALOG_TYPE(engine::Component, "engine.Component", "engine");
CORE_CATALOG_TYPE(engine::Asset, "engine.Asset", "engine");

SerializableType& SerializableType::Set(const CatalogType* type) {
  return type ? SetNames(type->fullName, type->moduleName) : SetNames({}, {});
}

SerializableType& SerializableType::SetNames(std::string typeName, std::string moduleName) {
  _type = std::move(typeName);
  _assembly = std::move(moduleName);
  _isDirty = true;
  return *this;
}

const CatalogType* SerializableType::Get() const {
  if (_isDirty) {
    // A null result is cached as well, so a type registered later is found only after the
    // reference is marked dirty again.
    _cachedType = TypeCatalog::Resolve(_type + "," + _assembly);
    _isDirty = false;
  }
  return _cachedType;
}

SerializableType SerializableType::ComponentBase() { return Of<engine::Component>(); }
SerializableType SerializableType::AssetBase() { return Of<engine::Asset>(); }
SerializableType SerializableType::ObjectBase() { return Of<engine::Object>(); }

}  // namespace corvane::Common::Runtime

namespace engine {

Json FieldTraits<corvane::Common::Runtime::SerializableType>::Show(const SerializableType& v) {
  return Json{{"type", v.TypeString()}, {"assembly", v.AssemblyString()}};
}

void FieldTraits<corvane::Common::Runtime::SerializableType>::Load(SerializableType& v, const Json& j,
                                                                   LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected {\"type\": name, \"assembly\": module}");
  std::string names[2];
  const char* keys[2] = {"type", "assembly"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathScope scope(ctx, it.key());
    int k = it.key() == keys[0] ? 0 : (it.key() == keys[1] ? 1 : -1);
    if (k < 0) ctx.Fail("unknown field '" + it.key() + "'");
    if (!it.value().is_string()) ctx.Fail("expected a string");
    names[k] = it.value().get<std::string>();
  }
  // A key left out leaves its name empty, and Resolve answers null for an empty part.
  v.SetNames(std::move(names[0]), std::move(names[1]));
}

}  // namespace engine
