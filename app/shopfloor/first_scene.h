// Finds the scene a run starts with when none is named: the scene of build index 0.
#pragma once

#include <filesystem>
#include <string>

namespace shopfloor {

// Empty when the content has no scene of build index 0 (or no such folder). Files that do
// not parse are skipped here; loading the content reports them.
std::string FindFirstScene(const std::filesystem::path& content);

}  // namespace shopfloor
