// Engine copies of pool templates: a scene object is copied with its children; a component is
// copied with the object it sits on, and the copy's matching component is returned; a data
// asset is copied outside the asset store. DestroyCopy ends such a copy.
#pragma once

#include <type_traits>

#include "engine/asset.h"
#include "engine/game_object.h"
#include "engine/runtime_assets.h"
#include "engine/template.h"

namespace corvane::Pooling::Runtime {

template <class T>
T* CopyOf(T* source, engine::GameObject* parent) {
  if constexpr (std::is_base_of_v<engine::GameObject, T>) {
    return static_cast<T*>(engine::Instantiate(source, parent));
  } else if constexpr (std::is_base_of_v<engine::Asset, T>) {
    return engine::RuntimeAssets::Copy(*source);
  } else {
    static_assert(std::is_base_of_v<engine::Component, T>, "pools copy scene objects, components and data assets");
    engine::GameObject* original = source->GetGameObject();
    std::size_t index = 0;
    for (auto& c : original->Components()) {
      if (c.get() == source) break;
      if (!c->IsDestroyed()) ++index;
    }
    engine::GameObject* copy = engine::Instantiate(original, parent);
    const auto& components = copy->Components();
    return index < components.size() ? dynamic_cast<T*>(components[index].get()) : nullptr;
  }
}

template <class T>
void DestroyCopy(T* copy) {
  if constexpr (std::is_base_of_v<engine::Asset, T>)
    engine::RuntimeAssets::Destroy(copy);
  else
    engine::GameObject::Destroy(copy);
}

}  // namespace corvane::Pooling::Runtime
