/*
 * Opens and truncates the log before the client is pointed at it and initialised, so a failed open
 * returns with the client untouched.
 */
#include "app/shopfloor/analytics_log.h"

#include <fstream>

#include "engine/platform/analytics.h"

namespace shopfloor {

std::string StartAnalytics(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
  if (!file.empty()) {
    std::filesystem::path path = dataFolder / file;
    // A failure stays in ec; the open below reports it.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    if (!out) return "cannot write the analytics log " + path.string();
    engine::Analytics::WriteTo(path);
  }
  engine::Analytics::Initialize();
  return {};
}

}  // namespace shopfloor
