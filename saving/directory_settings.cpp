/*
 * Builds save paths by joining strings, root, sub-folder, file name and extension, without
 * touching the disk.
 */
#include "saving/directory_settings.h"

#include "engine/paths.h"

namespace corvane::Saving::Runtime {

std::string SaveSystemPath::ToString() const {
  if (_type != PathType::PersistentDataPath) throw engine::ArgumentException("Save path not found");
  // SAVE_FOLDER starts with a slash, so trailing ones are cut first: "/data/" gives
  // "/data/saves/".
  std::string root = engine::Paths::PersistentDataPath().generic_string();
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root + SAVE_FOLDER;
}

std::string DirectorySettings::FormatFolderName(const std::string& folderName) {
  // Only the last character is tested, so "slot1" and "slot1/" both give "slot1/".
  if (!folderName.empty() && folderName.back() == '/') return folderName;
  return folderName + "/";
}

std::string DirectorySettings::GetSubFolderPath(const std::string& subfolderName) const {
  return path.ToString() + FormatFolderName(subfolderName);
}

std::string DirectorySettings::GetFilePath(const std::string& subFolderName, const std::string& fileName) const {
  return GetSubFolderPath(subFolderName) + fileName + extension;
}

}  // namespace corvane::Saving::Runtime
