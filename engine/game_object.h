// Scene objects: a name, a transform, children and components. A scene owns its root objects,
// an object owns its children and components. Activation is hierarchical: an object is active
// in the hierarchy when it and all its parents are active.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // Creates an object at the root of the active scene (or under parent).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Destroys an object with its children, or a component: hooks run at once, references
  // read empty at once, memory is released at the end of the frame.
  static void Destroy(Object* object);
  // Moves a root object (or the root of this object) to the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);
  // Moves object (detached from its parent) to the root of scene and activates it there.
  static void MoveToScene(GameObject* object, Scene scene);

  ~GameObject() override;

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  GameObject* Parent() const { return _parent; }
  GameObject* Root();
  // Moves this object under parent (null: to the root of its scene); keeps the world
  // position unless worldPositionStays is false. The live components of this object and its
  // descendants hear OnBeforeTransformParentChanged before the move and
  // OnTransformParentChanged after it (and after the activation that follows from the new
  // parent); then those of the old and the new parent hear OnTransformChildrenChanged.
  // Creating an object under a parent and destroying a child tell the parent the same.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  GameObject* Child(std::size_t index) const { return _children.at(index).get(); }
  GameObject* FindChild(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const GameObject* ancestor) const;

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Scene GetScene() const { return _scene; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds an already constructed component (used by loaders and copies).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Calls visit(T*) for each live component that is a T, allocating nothing; visit must not
  // add or remove components of this object.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    for (auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) visit(t);
  }
  // Depth first, this object first; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (!child->IsDestroyed())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The same into out (cleared first), reusing its capacity.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  friend class Component;
  friend class SceneRegistry;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Activation: the objects marked between BeginActivation and RefreshActivation become
  // active or inactive together; their components' creation, enabling and disabling hooks
  // then run in execution order, equal orders in the order of the walk (an object's components
  // as attached, then its children's).
  void UpdateActiveInHierarchy(bool parentActive);
  static std::size_t BeginActivation();
  void MarkActiveInHierarchy(bool parentActive);
  static void RefreshActivation(std::size_t batch);
  enum class HierarchyChange { BeforeParent, Parent };
  void SendParentChange(HierarchyChange change);
  void SendChildrenChanged();
  void DestroyNow();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : _children)
      if (!child->IsDestroyed()) child->CollectInChildren<T>(out, includeInactive);
  }
  void SetSceneRecursive(Scene scene);

  Transform _transform;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Scene _scene;
  int _layer = 0;
  std::string _tag;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroying = false;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
