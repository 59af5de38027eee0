// Reads a JSON file the game wrote (a report, a save folder's index) for the executable's tests.
#pragma once

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app_testing {

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

}  // namespace app_testing
