// The repo's content folder, for the tests that start the game from what ships: the suites get
// it from SHOPFLOOR_CONTENT (set by CTest), else it is found beside this file.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace testing_support {

inline std::filesystem::path RepoContent() {
  if (const char* env = std::getenv("SHOPFLOOR_CONTENT")) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

}  // namespace testing_support
