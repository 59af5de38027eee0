/*
 * Picks the data folder of a run and tests it by really creating a file there, returning the first
 * failure as text.
 */
#include "app/shopfloor/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/paths.h"

namespace shopfloor {

std::filesystem::path DataFolder(const std::filesystem::path& option) {
  return option.empty() ? engine::Paths::DefaultPersistentDataPath() : option;
}

std::string PrepareDataFolder(const std::filesystem::path& folder) {
  auto unusable = [&](const std::string& why) { return "data folder " + folder.string() + " is not usable: " + why; };
  std::error_code ec;
  // Checked first so that a plain file in the way gets a clear reason.
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) return unusable("it is not a folder");
  std::filesystem::create_directories(folder, ec);
  if (ec) return unusable(ec.message());
  // Every save creates a file in the folder's tree; so does this probe.
  std::filesystem::path probe = folder / (".shopfloor-write-check-" + std::to_string(::getpid()));
  // O_EXCL fails on a name that already exists, so the unlink below only removes a file made here;
  // the process id keeps parallel runs apart.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return unusable(std::strerror(errno));
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace shopfloor
