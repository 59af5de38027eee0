// Component lookups that fill a reference only when it is empty, and the world matrix of a
// transform. They serve authoring-time validation and drawing.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/matrix4x4.h"
#include "engine/transform.h"

namespace corvane::Common::Runtime {

class ComponentExt {
 public:
  // An empty reference gets the first T on from.
  template <class T>
  static void Cache(engine::Ref<T>& component, const engine::GameObject* from) {
    if (!component && from) component = engine::Ref<T>(from->GetComponent<T>());
  }
  template <class T>
  static void Cache(engine::Ref<T>& component, const engine::Component* from) {
    Cache(component, from ? from->GetGameObject() : nullptr);
  }
  // An empty reference gets the first T on from or its active children.
  template <class T>
  static void CacheInChildrens(engine::Ref<T>& component, const engine::GameObject* from) {
    if (!component && from) component = engine::Ref<T>(from->GetComponentInChildren<T>());
  }
  template <class T>
  static void CacheInChildrens(engine::Ref<T>& component, const engine::Component* from) {
    CacheInChildrens(component, from ? from->GetGameObject() : nullptr);
  }
  // An empty list gets every T on from and its children, inactive ones included.
  template <class T>
  static void CacheInChildrens(std::vector<engine::Ref<T>>& components, const engine::GameObject* from) {
    if (!components.empty() || !from) return;
    for (T* c : from->GetComponentsInChildren<T>(true)) components.emplace_back(c);
  }
  template <class T>
  static void CacheInChildrens(std::vector<engine::Ref<T>>& components, const engine::Component* from) {
    CacheInChildrens(components, from ? from->GetGameObject() : nullptr);
  }

  // Translation, rotation and scale of the world placement.
  static engine::Matrix4x4 GetTRSMatrix(const engine::Transform& transform) {
    return engine::Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
  }
};

}  // namespace corvane::Common::Runtime
