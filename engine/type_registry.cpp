/*
 * Holds the registered type descriptions in one vector, with two maps that lead from a name or a
 * run-time type to an index in it. Add() fills all three together, and the look-ups return null
 * for an unknown type.
 */
#include "engine/type_registry.h"

#include <map>
#include <unordered_map>

#include "engine/component.h"
#include "engine/fields_json.h"

namespace engine {
namespace {
struct Registry {
  // The maps keep indices because growth moves the entries; for the same reason a pointer from
  // Find() is good only until the next Add().
  std::vector<TypeInfo> types;
  std::map<std::string, std::size_t> byName;
  std::unordered_map<std::type_index, std::size_t> byType;
};
Registry& R() {
  // Built on first use, so registrations in static initialisers work whatever order the source
  // files are initialised in.
  static Registry r;
  return r;
}
}  // namespace

void TypeRegistry::Add(TypeInfo info) {
  auto& r = R();
  // Checked before anything is changed, so a refused name leaves the tables as they were.
  if (r.byName.count(info.name)) throw InvalidOperationException("Type registered twice: " + info.name);
  r.byName[info.name] = r.types.size();
  r.byType[info.type] = r.types.size();
  r.types.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& r = R();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &r.types[it->second];
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
  auto& r = R();
  auto it = r.byType.find(std::type_index(type));
  return it == r.byType.end() ? nullptr : &r.types[it->second];
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (auto& [n, i] : R().byName) out.push_back(n);
  return out;
}

Json ShowObject(Object& o) {
  const TypeInfo* info = TypeRegistry::Of(o);
  if (!info) return Json::object();
  return ShowFields(info->fields, info->self(&o));
}

}  // namespace engine
