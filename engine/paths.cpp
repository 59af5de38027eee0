#include "engine/paths.h"

#include <cstdlib>

#include "engine/statics.h"

namespace engine {
namespace {
std::filesystem::path g_override;
const bool g_reset = [] {
  Statics::OnReset([] { g_override.clear(); });
  return true;
}();
}  // namespace

std::filesystem::path Paths::DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shopfloor";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "shopfloor";
  return std::filesystem::current_path() / "shopfloor-data";
}

std::filesystem::path Paths::PersistentDataPath() {
  return g_override.empty() ? DefaultPersistentDataPath() : g_override;
}

void Paths::SetPersistentDataPath(const std::filesystem::path& path) { g_override = path; }

}  // namespace engine
