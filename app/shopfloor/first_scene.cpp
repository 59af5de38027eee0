/*
 * Searches a content folder and its subfolders for the JSON file whose scene object has build
 * index 0, and returns that scene's name.
 */
#include "app/shopfloor/first_scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <vector>

namespace shopfloor {

std::string FindFirstScene(const std::filesystem::path& content) {
  std::error_code ec;
  if (!std::filesystem::is_directory(content, ec)) return {};
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(content, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration has no fixed order; sorting makes the same file win each time if several
  // qualify.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    // With exceptions off, a malformed file gives a discarded value and is skipped.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scene")) continue;
    const auto& scene = doc["scene"];
    if (!scene.is_object()) continue;
    auto index = scene.find("buildIndex");
    auto name = scene.find("name");
    // An index 0 scene without a string name is passed over and the search goes on.
    if (index != scene.end() && index->is_number_integer() && *index == 0 && name != scene.end() && name->is_string())
      return name->get<std::string>();
  }
  return {};
}

}  // namespace shopfloor
