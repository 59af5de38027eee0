// Data assets made at run time, outside the asset store: fresh instances and copies of other
// assets (authored or made at run time). A copy takes the source's declared fields (references
// to other assets keep pointing at them) and its name; it has no id, so the store never finds
// it. The engine owns these assets until they are destroyed or the run ends (a statics reset);
// each gets OnAssetLoaded when made and OnAssetUnloaded when it goes.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/asset.h"

namespace engine {

class RuntimeAssets {
 public:
  template <class T>
  static T* Create() {
    static_assert(std::is_base_of_v<Asset, T>, "only data assets");
    return static_cast<T*>(Adopt(std::make_unique<T>()));
  }
  // Throws NotSupportedException for a type that is not registered.
  static Asset* Copy(const Asset& source);
  template <class T>
  static T* Copy(const T& source) {
    static_assert(std::is_base_of_v<Asset, T>, "only data assets");
    return static_cast<T*>(Copy(static_cast<const Asset&>(source)));
  }
  // References to the asset read empty at once; its memory goes at the end of the frame (at
  // once without a running world). Assets not made here are refused (ArgumentException).
  static void Destroy(Asset* asset);
  static std::size_t Count();

 private:
  static Asset* Adopt(std::unique_ptr<Asset> asset);
};

}  // namespace engine
