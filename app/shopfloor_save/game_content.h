// What the tool knows of the game's content: the names of data models and their members by
// GUID (for dump), and the authored saveables by save ID (for check). The content folder is
// --content DIR, else $SHOPFLOOR_CONTENT, else a "content" folder with saving assets beside
// the executable or in a folder above it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "saving/saveable_base.h"

namespace shopfloor_save {

struct GameContent {
  std::filesystem::path folder;  // empty when no content was found
  std::unordered_map<std::string, std::string> names;
  std::unordered_map<std::string, corvane::Saving::Runtime::SaveableBase*> saveables;
};

// The content folder to use; nullopt when none is given or found.
std::optional<std::filesystem::path> FindContentFolder(const std::string& option);
// Loads the folder into the asset store; fails with the asset store's error.
GameContent LoadGameContent(const std::filesystem::path& folder);

}  // namespace shopfloor_save
