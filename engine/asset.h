// Authored data assets (settings singletons, data models, world graphs, templates, ...),
// owned by the asset store and named by an asset id.
#pragma once

#include <string>

#include "engine/object.h"

namespace engine {

class Asset : public Object {
 public:
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }
  // Runs once the whole content set has loaded, in load order.
  virtual void OnAssetLoaded() {}
  // Runs when the store releases the asset (end of the run).
  virtual void OnAssetUnloaded() {}
  // Destroys the asset: references to it read empty from now on.
  void DestroyAsset() { MarkDestroyed(); }

 private:
  std::string _id;
};

}  // namespace engine
