/*
 * Resolves the data folder on each call: an override held in shared static state wins, otherwise
 * the environment decides. The folder is only named here, not created.
 */
#include "engine/paths.h"

#include <cstdlib>

#include "engine/statics.h"

namespace engine {
namespace {
struct Override {
  std::filesystem::path path;
};
std::filesystem::path& Overridden() { return StaticState<Override>().path; }
}  // namespace

std::filesystem::path Paths::DefaultPersistentDataPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shopfloor";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "shopfloor";
  // With neither variable usable, the folder falls under the working directory.
  return std::filesystem::current_path() / "shopfloor-data";
}

std::filesystem::path Paths::PersistentDataPath() {
  // An empty override means none, so setting an empty path restores the default.
  return Overridden().empty() ? DefaultPersistentDataPath() : Overridden();
}

void Paths::SetPersistentDataPath(const std::filesystem::path& path) { Overridden() = path; }

}  // namespace engine
