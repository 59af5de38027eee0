// Authored data assets (settings singletons, data models, world graphs, templates, ...),
// owned by the asset store and named by an asset id.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/object.h"

namespace engine {

class LoadContext;

class Asset : public Object {
 public:
  // Runs when every asset of its content batch has its fields, before any is committed: a
  // chance to refuse authored data the fields alone cannot judge (a missing key, a value that
  // depends on another). fields is the asset's "fields" object, or null when it has none;
  // ctx names the asset's place ("file: assets/3"). Fails through ctx.Fail.
  virtual void OnFieldsLoaded(const nlohmann::json* fields, LoadContext& ctx) {
    (void)fields;
    (void)ctx;
  }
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
