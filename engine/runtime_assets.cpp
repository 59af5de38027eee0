/*
 * Owns the assets made during a run in one resettable list. Create and Copy both end in Adopt,
 * which stores the asset before calling OnAssetLoaded; Destroy and a reset call OnAssetUnloaded
 * before the memory goes.
 */
#include "engine/runtime_assets.h"

#include <algorithm>
#include <vector>

#include "engine/exceptions.h"
#include "engine/statics.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace engine {
namespace {

// A reset (assigning a fresh value) ends the run's assets, newest first, as the store does.
struct Owned {
  std::vector<std::unique_ptr<Asset>> assets;
  Owned() = default;
  Owned(Owned&&) = default;
  Owned& operator=(Owned&& other) noexcept {
    // All the hooks run before the old list is replaced, so no asset is freed while another's hook
    // still has to run.
    for (auto it = assets.rbegin(); it != assets.rend(); ++it) (*it)->OnAssetUnloaded();
    assets = std::move(other.assets);
    return *this;
  }
};

}  // namespace

Asset* RuntimeAssets::Adopt(std::unique_ptr<Asset> asset) {
  Asset* raw = asset.get();
  StaticState<Owned>().assets.push_back(std::move(asset));
  raw->OnAssetLoaded();
  return raw;
}

Asset* RuntimeAssets::Copy(const Asset& source) {
  const TypeInfo* info = TypeRegistry::Of(source);
  if (!info || !info->create || !info->isAsset)
    throw NotSupportedException("Cannot copy " + source.Name() + ": its asset type is not registered");
  std::unique_ptr<Asset> copy(static_cast<Asset*>(info->create().release()));
  CopyContext ctx;
  CopyFields(info->fields, info->self(copy.get()), info->self(const_cast<Asset*>(&source)), ctx);
  copy->SetName(source.Name());
  return Adopt(std::move(copy));
}

void RuntimeAssets::Destroy(Asset* asset) {
  if (IsMissing(asset)) return;
  auto& assets = StaticState<Owned>().assets;
  auto it = std::find_if(assets.begin(), assets.end(), [asset](auto& a) { return a.get() == asset; });
  if (it == assets.end()) throw ArgumentException(asset->Name() + " was not made at run time");
  // Taken out of the list before the hooks run, so a hook that adopts another asset can reallocate
  // the list without touching this one.
  std::unique_ptr<Asset> owned = std::move(*it);
  assets.erase(it);
  owned->OnAssetUnloaded();
  owned->DestroyAsset();
  if (World* world = World::TryCurrent()) world->Bury(std::move(owned));
}

std::size_t RuntimeAssets::Count() { return StaticState<Owned>().assets.size(); }

}  // namespace engine
