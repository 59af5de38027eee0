// The asset store: reads authored content (JSON files under content/) at start-up. A file holds
// one of: {"assets": [{"id", "type", "name"?, "fields"}]}, {"scene": {"name", "buildIndex"?,
// "objects": [...]}} or {"template": {"id", "object": {...}}}. References between assets are
// {"asset": id}. Scenes and templates may place instances of templates (see scene_builder.h).
// A load is all or nothing: on the first error (naming the file and the place)
// nothing of that load stays behind. Scenes and templates are checked by building them once.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset.h"
#include "engine/fields.h"

namespace engine {

struct SceneSource {
  std::string name;
  std::string file;
  int buildIndex = -1;
  std::shared_ptr<const Json> objects;  // the array of root objects
};

class AssetStore {
 public:
  // Loads every *.json below folder, in path order.
  static void LoadFolder(const std::filesystem::path& folder);
  // Loads files given as (file name, text) pairs; the same rules as LoadFolder.
  static void LoadTexts(const std::vector<std::pair<std::string, std::string>>& files);
  // Adds an asset made by code; it gets OnAssetLoaded at once.
  static Asset* Add(std::unique_ptr<Asset> asset);
  template <class T>
  static T* Add(std::unique_ptr<T> asset) {
    return static_cast<T*>(Add(std::unique_ptr<Asset>(asset.release())));
  }

  static Asset* Find(const std::string& id);
  template <class T>
  static T* Get(const std::string& id) {
    return dynamic_cast<T*>(Find(id));
  }
  template <class T>
  static std::vector<T*> All() {
    std::vector<T*> out;
    for (auto& a : Assets())
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  static const SceneSource* FindScene(const std::string& name);
  static std::vector<std::string> SceneNames();
  // Releases everything (end of a run).
  static void Clear();

 private:
  static std::vector<std::unique_ptr<Asset>>& Assets();
};

}  // namespace engine
