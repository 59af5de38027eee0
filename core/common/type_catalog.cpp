/*
 * Holds the registered types in one list and searches it in order, by type or by the pair of
 * names. Register looks before it appends, so neither a type nor a name pair occurs twice and the
 * first match is the only one.
 */
#include "core/common/type_catalog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>

#include "engine/type_registry.h"

namespace corvane::Common::Runtime {
namespace {
// Entries never move once registered (a deque keeps their addresses).
std::deque<CatalogType>& Entries() {
  // A function-local static is built on first use, so registrations run by static initialisers in
  // other files find it ready whatever their order.
  static std::deque<CatalogType> entries;
  return entries;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
}  // namespace

const CatalogType* TypeCatalog::Register(const std::type_info& type, std::string fullName, std::string moduleName) {
  if (const CatalogType* existing = Find(type)) return existing;
  if (const CatalogType* existing = Find(fullName, moduleName)) return existing;
  Entries().push_back({std::move(fullName), std::move(moduleName), std::type_index(type)});
  return &Entries().back();
}

const CatalogType* TypeCatalog::Find(std::string_view fullName, std::string_view moduleName) {
  for (const CatalogType& e : Entries())
    if (e.fullName == fullName && e.moduleName == moduleName) return &e;
  return nullptr;
}

const CatalogType* TypeCatalog::Find(const std::type_info& type) {
  std::type_index index(type);
  for (const CatalogType& e : Entries())
    if (e.type == index) return &e;
  return nullptr;
}

const CatalogType* TypeCatalog::Resolve(std::string_view qualifiedName) {
  // The split is at the first comma, so a full name must not contain one: "Map<A,B>, core" would
  // look for "Map<A" in module "B>, core".
  auto comma = qualifiedName.find(',');
  if (comma == std::string_view::npos) return nullptr;
  std::string_view name = Trim(qualifiedName.substr(0, comma));
  std::string_view module = Trim(qualifiedName.substr(comma + 1));
  // A reference with no names arrives as "," and ends here.
  if (name.empty() || module.empty()) return nullptr;
  return Find(name, module);
}

std::string TypeDisplayName(const std::type_info& type) {
  if (const CatalogType* e = TypeCatalog::Find(type)) return e->fullName;
  if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->name;
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it is released with free. On failure the raw
  // type name is returned instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace corvane::Common::Runtime
