// A pool of components: each element is a copy of the source component's object, made under
// the pool's parent. Handing out activates the element's object; taking it back deactivates it
// and (with SetParentOnRelease, the default) moves it back under the parent. Without a given
// parent the pool gets a fresh one from PoolParentProvider, named after the source object.
// ComponentPool<> is the form for any component.
#pragma once

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/template.h"
#include "pooling/engine_object_pool.h"
#include "pooling/pool_parent_provider.h"

namespace corvane::Pooling::Runtime {

template <class T = engine::Component>
class ComponentPool : public EngineObjectPool<T> {
 public:
  explicit ComponentPool(T* source, engine::GameObject* parent = nullptr, const PoolConfig& config = PoolConfig::Default())
      : EngineObjectPool<T>(RequireSource(source), config),
        _parent(parent ? parent : PoolParentProvider::GetParent(source->GetGameObject()->Name())) {}
  // Over the T on the root of a template.
  explicit ComponentPool(engine::Template* source, engine::GameObject* parent = nullptr,
                         const PoolConfig& config = PoolConfig::Default())
      : ComponentPool(SourceOf(source), parent, config) {}

  engine::GameObject* Parent() const { return _parent.Get(); }
  bool SetParentOnRelease() const { return _setParentOnRelease; }
  void SetSetParentOnRelease(bool value) { _setParentOnRelease = value; }

  static T* SourceOf(engine::Template* source) {
    if (engine::IsMissing(source)) throw engine::ArgumentException("The pool template is missing.");
    T* component = source->Prototype()->template GetComponent<T>();
    if (!component)
      throw engine::ArgumentException("The root of template " + source->Id() + " has no component of the pool's type.");
    return component;
  }

 protected:
  T* CreateObject() override { return CopyOf<T>(this->ObjectSource(), _parent.Get()); }
  void OnGetObject(T* element) override { element->GetGameObject()->SetActive(true); }
  void OnReleaseObject(T* element) override {
    engine::GameObject* object = element->GetGameObject();
    object->SetActive(false);
    if (_setParentOnRelease && _parent && object->Parent() != _parent.Get()) object->SetParent(_parent.Get());
  }
  void DestroyObject(T* element) override { engine::GameObject::Destroy(element->GetGameObject()); }

 private:
  static T* RequireSource(T* source) {
    if (engine::IsMissing(source)) throw engine::ArgumentException("The pool source component is missing.");
    return source;
  }

  engine::Ref<engine::GameObject> _parent;
  bool _setParentOnRelease = true;
};

}  // namespace corvane::Pooling::Runtime
