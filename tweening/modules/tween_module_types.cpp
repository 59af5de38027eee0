/*
 * Keeps the registry of module types and uses it to load, copy and show modules held through the
 * base interface. Registration fills it with one descriptor per type, found by name when loading
 * and by dynamic type when copying or showing. The descriptor creates the instance and converts
 * its pointer, and the generic field functions do the rest.
 */
#include "tweening/modules/tween_module_types.h"

#include <map>
#include <unordered_map>

#include "engine/exceptions.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {
namespace {
struct Registry {
  // Each descriptor is allocated separately so that its address stays fixed as the vector grows;
  // both maps hold raw pointers to them.
  std::vector<std::unique_ptr<TweenModuleType>> types;
  std::map<std::string, const TweenModuleType*> byName;
  std::unordered_map<std::type_index, const TweenModuleType*> byType;
};
Registry& R() {
  // Built on first use, because registrations run during static initialisation of several source
  // files, whose relative order is not fixed.
  static Registry r;
  return r;
}
}  // namespace

void TweenModuleTypes::Add(TweenModuleType type) {
  Registry& r = R();
  // Checked before anything is stored, so a duplicate leaves the registry unchanged. Thrown during
  // static initialisation, the exception ends the program.
  if (r.byName.count(type.name)) throw engine::InvalidOperationException("Tween module type registered twice: " + type.name);
  r.types.push_back(std::make_unique<TweenModuleType>(std::move(type)));
  // The argument has been moved from, so the maps are filled from the stored descriptor.
  const TweenModuleType* t = r.types.back().get();
  r.byName[t->name] = t;
  r.byType[t->type] = t;
}

const TweenModuleType* TweenModuleTypes::Find(const std::string& name) {
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

const TweenModuleType* TweenModuleTypes::Find(const std::type_info& type) {
  auto it = R().byType.find(std::type_index(type));
  return it == R().byType.end() ? nullptr : it->second;
}

std::vector<std::string> TweenModuleTypes::Names() {
  std::vector<std::string> out;
  for (auto& [name, t] : R().byName) out.push_back(name);
  return out;
}

}  // namespace corvane::Tweening::Runtime

namespace engine {

using corvane::Tweening::Runtime::TweenModuleTypes;

void FieldTraits<std::unique_ptr<corvane::Tweening::Runtime::ITweenModule>>::Load(std::unique_ptr<Module>& v,
                                                                                  const Json& j, LoadContext& ctx) {
  // An explicit null is valid and clears the field.
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    ctx.Fail("expected a tween module {\"type\": name, \"fields\": {...}}");
  // Rejecting other keys reports a misspelt "fields" instead of silently loading defaults.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") ctx.Fail("unknown key '" + it.key() + "' in a tween module");
  const std::string name = j["type"].get<std::string>();
  const auto* type = TweenModuleTypes::Find(name);
  // The next step dereferences type, so this relies on Fail not returning.
  if (!type) ctx.Fail("unknown tween module type '" + name + "'");
  std::unique_ptr<Module> module = type->create();
  if (j.contains("fields")) {
    PathScope scope(ctx, "fields");
    // The field accessors expect the address of the concrete type, which self obtains by a cast
    // from the interface. Fields absent from a module without "fields" keep their initial values.
    LoadFields(type->fields, type->self(module.get()), j["fields"], ctx);
  }
  // Assigned last, so an exception while loading leaves the previous module in v.
  v = std::move(module);
}

void FieldTraits<std::unique_ptr<corvane::Tweening::Runtime::ITweenModule>>::Copy(std::unique_ptr<Module>& dst,
                                                                                  const std::unique_ptr<Module>& src,
                                                                                  CopyContext& ctx) {
  if (!src) {
    dst.reset();
    return;
  }
  const auto* type = TweenModuleTypes::Of(*src);
  // Without a field list the module's own Copy is used; it receives no context, so references
  // cannot be remapped through it.
  if (!type) {
    dst = src->Copy();
    return;
  }
  std::unique_ptr<Module> copy = type->create();
  // Copying field by field passes ctx along, which lets references into a template be redirected
  // to the new copy.
  CopyFields(type->fields, type->self(copy.get()), type->constSelf(src.get()), ctx);
  dst = std::move(copy);
}

Json FieldTraits<std::unique_ptr<corvane::Tweening::Runtime::ITweenModule>>::Show(const std::unique_ptr<Module>& v) {
  if (!v) return nullptr;
  const auto* type = TweenModuleTypes::Of(*v);
  // An unregistered type has no name or field list to show, so it appears as an empty object,
  // distinct from the null of an empty pointer.
  if (!type) return Json::object();
  return Json{{"type", type->name}, {"fields", ShowFields(type->fields, type->constSelf(v.get()))}};
}

}  // namespace engine
