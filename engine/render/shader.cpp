/*
 * Hands out integers for property names from one process-wide table, filled as names are first
 * asked for.
 */
#include "engine/render/shader.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {
// Identifiers stay valid across test resets, so this table is never cleared.
struct Table {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
Table& T() {
  static Table table;
  return table;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  auto& t = T();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The identifier is the name's index in names: the first name gets 0, the second 1. PropertyName
  // relies on this, so names must only ever be appended to.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string empty;
  auto& t = T();
  return id >= 0 && static_cast<std::size_t>(id) < t.names.size() ? t.names[static_cast<std::size_t>(id)] : empty;
}

int Shader::MainColorId() {
  static const int id = PropertyToID("_Color");
  return id;
}

}  // namespace engine
