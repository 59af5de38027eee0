// An authored field that owns an object of any registered subclass of Base, written inline as
// {"type": "<registered type name>", "fields": {...}} or null. Copies make a new object of the
// same type with copied fields. A field type declares its FieldTraits in its header and
// defines them in its .cpp with these (this header reads JSON).
#pragma once

#include <memory>
#include <string>

#include "engine/fields_json.h"
#include "engine/type_registry.h"

namespace corvane::SceneManagement::Runtime {

template <class Base>
struct PolymorphicFieldTraits {
  static void Load(std::unique_ptr<Base>& v, const engine::Json& j, engine::LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      ctx.Fail("expected {\"type\": name, \"fields\": {...}} or null");
    std::string name = j["type"].get<std::string>();
    const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
    std::unique_ptr<engine::Object> object = info && info->create ? info->create() : nullptr;
    Base* typed = dynamic_cast<Base*>(object.get());
    if (!typed) {
      engine::PathScope scope(ctx, "type");
      ctx.Fail("'" + name + "' is not a known type of this field");
    }
    object.release();
    std::unique_ptr<Base> loaded(typed);
    for (auto& [key, value] : j.items())
      if (key != "type" && key != "fields") ctx.Fail("unknown key '" + key + "'");
    if (j.contains("fields")) {
      engine::PathScope scope(ctx, "fields");
      engine::LoadFields(info->fields, info->self(loaded.get()), j["fields"], ctx);
    }
    v = std::move(loaded);
  }
  static void Copy(std::unique_ptr<Base>& dst, const std::unique_ptr<Base>& src, engine::CopyContext& ctx) {
    dst.reset();
    if (!src) return;
    const engine::TypeInfo* info = engine::TypeRegistry::Of(*src);
    std::unique_ptr<engine::Object> object = info && info->create ? info->create() : nullptr;
    Base* typed = dynamic_cast<Base*>(object.get());
    if (!typed) return;
    object.release();
    dst.reset(typed);
    engine::CopyFields(info->fields, info->self(dst.get()), info->self(src.get()), ctx);
  }
  static engine::Json Show(const std::unique_ptr<Base>& v) {
    if (!v) return nullptr;
    const engine::TypeInfo* info = engine::TypeRegistry::Of(*v);
    if (!info) return nullptr;
    return engine::Json{{"type", info->name}, {"fields", engine::ShowFields(info->fields, info->self(v.get()))}};
  }
};

}  // namespace corvane::SceneManagement::Runtime
