// The persistent data folder: $XDG_DATA_HOME/shopfloor, else ~/.local/share/shopfloor,
// unless a run sets another (--data-dir, or a test's fresh temporary folder).
#pragma once

#include <filesystem>

namespace engine {

class Paths {
 public:
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& path);
  static std::filesystem::path DefaultPersistentDataPath();
};

}  // namespace engine
