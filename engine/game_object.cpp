/*
 * Builds and changes the tree of scene objects: creating, re-parenting, activating, destroying and
 * moving them between scenes. An object in the tree is owned by one unique_ptr, either in its
 * parent's child list or in its scene's roots, and a move takes that pointer out of one list and
 * puts it into another. Changes of activity go in two steps, first marking a whole subtree and
 * then refreshing its components. Component hooks can call back into these methods at nearly any
 * point, so loops work on snapshots and state is tested again after hooks have run. The snapshot
 * buffers are static and unlocked, which ties this code to one thread.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cstdint>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(std::string name) : _transform(this) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World& world = World::Current();
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* obj = owned.get();
  if (parent) {
    obj->_parent = parent;
    obj->_scene = parent->_scene;
    parent->_children.push_back(std::move(owned));
    // The object has no components yet, so this only sets its flag. It is linked to the parent
    // first, so the parent's hooks already find it among the children.
    obj->UpdateActiveInHierarchy(parent->_activeInHierarchy);
    parent->SendChildrenChanged();
    return obj;
  }
  Scene target = world.BuildTarget();
  SceneData* data = world.FindScene(target.Handle());
  // Falls back to the active scene when the build target's handle finds no scene.
  if (!data) data = world.FindScene(world.EnsureActiveScene().Handle());
  obj->_scene = Scene(data->handle);
  data->roots.push_back(std::move(owned));
  // While the world is building, a new root stays inactive in the hierarchy, so Attach does not
  // refresh the components added to it.
  if (!world.Building()) obj->UpdateActiveInHierarchy(true);
  return obj;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

namespace {
// Removes o from the list and hands its ownership to the caller, keeping the order of the rest.
// Returns null and leaves the list alone when o is not in it.
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list, GameObject* o) {
  auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}
}  // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Besides the move that changes nothing, this refuses the object itself and its own descendants
  // as parent. Either would close a loop in the parent chain, and the walks in Root and IsChildOf
  // would not end.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose depends on the parent chain, so it is read while the old parent is still in
  // place.
  Vector3 pos = _transform.Position();
  Quaternion rot = _transform.Rotation();
  Vector3 scale = _transform.LossyScale();
  SendParentChange(HierarchyChange::BeforeParent);
  // A hook may have destroyed or moved this object.
  if (_destroying || parent == _parent || (parent && (parent->_destroying || parent->IsChildOf(this)))) return;
  std::unique_ptr<GameObject> owned;
  if (_parent) {
    owned = TakeFrom(_parent->_children, this);
  } else if (SceneData* data = World::Current().FindScene(_scene.Handle())) {
    owned = TakeFrom(data->roots, this);
  }
  if (!owned) return;
  // Held as a Ref because the hooks below may destroy the old parent; the reference then reads
  // empty and the call is skipped.
  Ref<GameObject> oldParent(_parent);
  _parent = parent;
  if (parent) {
    parent->_children.push_back(std::move(owned));
    SetSceneRecursive(parent->_scene);
  } else {
    World& world = World::Current();
    // _scene still names the scene the object had under its old parent, so un-parenting keeps it
    // there. The active scene is used only when that one can no longer be found.
    SceneData* data = world.FindScene(_scene.Handle());
    if (!data) data = world.FindScene(world.ActiveScene().Handle());
    if (!data) data = world.FindScene(world.EnsureActiveScene().Handle());
    SetSceneRecursive(Scene(data->handle));
    data->roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    _transform.SetPosition(pos);
    _transform.SetRotation(rot);
    Vector3 ps = parent ? parent->GetTransform().LossyScale() : Vector3::One();
    // Local scale is world scale divided by the new parent's, per axis: 6 under a parent of 3
    // gives 2. Where the parent's scale is 0 the world value is kept, which avoids dividing by
    // zero.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    _transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  // Activation comes after the pose is restored, so the hooks it runs see the object in its final
  // place.
  UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
  SendParentChange(HierarchyChange::Parent);
  if (GameObject* old = oldParent.Get()) old->SendChildrenChanged();
  if (parent && !parent->_destroying) parent->SendChildrenChanged();
}

// Looks at direct children only and returns the first live one with that name, or null.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : _children)
    if (!c->IsDestroyed() && c->Name() == name) return c.get();
  return nullptr;
}

int GameObject::SiblingIndex() const {
  const auto* list = _parent ? &_parent->_children : nullptr;
  if (!list) {
    SceneData* data = World::Current().FindScene(_scene.Handle());
    if (!data) return 0;
    list = &data->roots;
  }
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = _parent ? &_parent->_children : nullptr;
  if (!list) {
    SceneData* data = World::Current().FindScene(_scene.Handle());
    if (!data) return;
    list = &data->roots;
  }
  auto owned = TakeFrom(*list, this);
  // The index refers to the list without this object: moving A to 2 in [A, B, C, D] first leaves
  // [B, C, D], then gives [B, C, A, D]. Out of range values go to the nearest end, so 9 would put
  // A last.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(owned));
}

// An object does not count as its own child, which is why SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = _parent; o; o = o->_parent)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  bool parentActive = _parent ? _parent->_activeInHierarchy : true;
  if (!_parent) {
    World& world = World::Current();
    // Switching on a root of the scene being built records only its own flag; it stays inactive in
    // the hierarchy and no component is refreshed.
    if (world.Building() && world.BuildTarget() == _scene && !_activeInHierarchy && active) return;
  }
  UpdateActiveInHierarchy(parentActive);
}

namespace {
// An activation batch: the components of every object marked since the batch began, with
// their execution order and place in the walk. Batches nest (a hook may switch another object
// on), so they are stacked in one recycled buffer and toggling activation allocates nothing
// once warm.
struct BatchEntry {
  Component* component;
  int order;
  std::uint32_t walk;
};
std::vector<BatchEntry>& ActivationScratch() {
  static std::vector<BatchEntry> scratch;
  return scratch;
}
}  // namespace

// The whole subtree is marked before any component is refreshed, so a hook never sees a
// half-updated tree below this object.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  std::size_t batch = BeginActivation();
  MarkActiveInHierarchy(parentActive);
  RefreshActivation(batch);
}

// The batch starts at the present end of the buffer. The returned position must go to
// RefreshActivation, and nested batches must finish before the one they interrupted, since
// finishing cuts the buffer back to that position.
std::size_t GameObject::BeginActivation() { return ActivationScratch().size(); }

void GameObject::MarkActiveInHierarchy(bool parentActive) {
  // Skips the whole subtree of an object that is being destroyed; DestroyNow handles its
  // components itself.
  if (_destroying) return;
  _activeInHierarchy = parentActive && _activeSelf;
  auto& batch = ActivationScratch();
  for (auto& c : _components) {
    // The position in the shared buffer serves as the walk number, so it is unique and rises in
    // the order of the walk.
    auto walk = static_cast<std::uint32_t>(batch.size());
    batch.push_back({c.get(), c->ExecutionOrder(), walk});
  }
  for (auto& child : _children) child->MarkActiveInHierarchy(_activeInHierarchy);
}

void GameObject::RefreshActivation(std::size_t begin) {
  auto& batch = ActivationScratch();
  std::size_t end = batch.size();
  // Used only for sorting, before any hook runs. A nested batch may make the buffer reallocate and
  // invalidate iterators, so the loop below goes by index.
  auto first = batch.begin() + static_cast<std::ptrdiff_t>(begin);
  auto byOrder = [](const BatchEntry& a, const BatchEntry& b) { return a.order < b.order; };
  // Places in the walk are unique, so the order is total and an unstable sort (which needs no
  // buffer) gives the stable result.
  if (!std::is_sorted(first, batch.end(), byOrder))
    std::sort(first, batch.end(), [](const BatchEntry& a, const BatchEntry& b) {
      // Components met with orders 0, -5, 0 are refreshed as second, first, third: the lowest
      // order goes first and the walk settles the tie.
      return a.order != b.order ? a.order < b.order : a.walk < b.walk;
    });
  // Hooks may change the hierarchy; each Refresh reads the state as it is by then, and nested
  // batches live above end.
  for (std::size_t i = begin; i < end; ++i) batch[i].component->Refresh();
  batch.resize(begin);
}

namespace {
// Snapshots of components and children for the hierarchy-change walks, as stacks in recycled
// buffers (hooks may move objects again), so re-parenting allocates nothing once warm.
std::vector<Component*>& ComponentScratch() {
  static std::vector<Component*> scratch;
  return scratch;
}
std::vector<GameObject*>& ChildScratch() {
  static std::vector<GameObject*> scratch;
  return scratch;
}
}  // namespace

void GameObject::SendParentChange(HierarchyChange change) {
  if (_destroying) return;
  auto& comps = ComponentScratch();
  std::size_t base = comps.size();
  for (auto& c : _components)
    if (c->IsActiveAndEnabled()) comps.push_back(c.get());
  std::size_t end = comps.size();
  for (std::size_t i = base; i < end; ++i) {
    Component* c = comps[i];
    // Tested again because an earlier hook in this loop may have disabled or destroyed the
    // component since the snapshot.
    if (!c->IsActiveAndEnabled()) continue;
    if (change == HierarchyChange::BeforeParent)
      c->OnBeforeTransformParentChanged();
    else
      c->OnTransformParentChanged();
  }
  comps.resize(base);
  auto& kids = ChildScratch();
  base = kids.size();
  // Taken after this object's own hooks, so it includes the changes they made to the children.
  for (auto& c : _children) kids.push_back(c.get());
  end = kids.size();
  for (std::size_t i = base; i < end; ++i) {
    GameObject* k = kids[i];
    // A child that a hook has moved elsewhere or begun to destroy is left out of this walk.
    if (k->_parent == this && !k->_destroying) k->SendParentChange(change);
  }
  kids.resize(base);
}

// Tells the components of this object only; unlike SendParentChange it does not go down the tree.
void GameObject::SendChildrenChanged() {
  if (_destroying) return;
  auto& comps = ComponentScratch();
  std::size_t base = comps.size();
  for (auto& c : _components)
    if (c->IsActiveAndEnabled()) comps.push_back(c.get());
  std::size_t end = comps.size();
  for (std::size_t i = base; i < end; ++i)
    if (comps[i]->IsActiveAndEnabled()) comps[i]->OnTransformChildrenChanged();
  comps.resize(base);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  c->SetName(Name());
  // The owner is set and the component is in the list before Refresh, so hooks run there can
  // already find it and its siblings. On an inactive object nothing runs until a later activation.
  _components.push_back(std::move(component));
  if (_activeInHierarchy) c->Refresh();
}

void GameObject::SetSceneRecursive(Scene scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

// The order matters. The activity flag is cleared and the components refreshed before _destroying
// is set, so they are switched off while the object still counts as live. Then the components are
// destroyed, then the children, and the object is marked destroyed last. It stays in its owner's
// list; Destroy takes it out afterwards.
void GameObject::DestroyNow() {
  if (_destroying) return;
  _activeInHierarchy = false;
  std::vector<Component*> comps;
  for (auto& c : _components) comps.push_back(c.get());
  for (Component* c : comps) c->Refresh();
  _destroying = true;
  for (Component* c : comps) c->DestroyNow();
  std::vector<GameObject*> kids;
  for (auto& c : _children) kids.push_back(c.get());
  for (GameObject* k : kids) k->DestroyNow();
  MarkDestroyed();
}

void GameObject::Destroy(Object* object) {
  if (IsMissing(object)) return;
  World& world = World::Current();
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->DestroyNow();
    std::unique_ptr<GameObject> owned;
    // Read after DestroyNow, because a hook may have moved the object while its components were
    // being switched off.
    GameObject* parent = go->_parent;
    if (parent) {
      owned = TakeFrom(parent->_children, go);
    } else if (SceneData* data = world.FindScene(go->_scene.Handle())) {
      owned = TakeFrom(data->roots, go);
    }
    // Noted before owned is moved from, which empties it. When a nested call has already taken the
    // object out of the list, the parent is not told twice.
    bool detached = owned != nullptr;
    if (owned) world.Bury(std::move(owned));
    if (parent && detached && !parent->_destroying) parent->SendChildrenChanged();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    c->DestroyNow();
    GameObject* owner = c->_gameObject;
    if (!owner) return;
    // Searched after DestroyNow, whose hooks may have changed the component list.
    auto it = std::find_if(owner->_components.begin(), owner->_components.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it != owner->_components.end()) {
      std::unique_ptr<Component> owned = std::move(*it);
      owner->_components.erase(it);
      world.Bury(std::move(owned));
    }
    return;
  }
  throw ArgumentException("Destroy: " + object->Name() + " is neither a scene object nor a component.");
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (IsMissing(object)) return;
  // Only roots stand in a scene's own list, so the whole tree that contains the object moves.
  MoveToScene(object->Root(), World::Current().PersistentScene());
}

void GameObject::MoveToScene(GameObject* object, Scene scene) {
  if (IsMissing(object)) return;
  World& world = World::Current();
  SceneData* to = world.FindScene(scene.Handle());
  if (!to) to = world.FindScene(world.EnsureActiveScene().Handle());
  std::unique_ptr<GameObject> owned;
  if (object->_parent) {
    owned = TakeFrom(object->_parent->_children, object);
    // _parent is still set here, so these are world values; they are applied again once the parent
    // link is cleared.
    Vector3 p = object->_transform.Position();
    Quaternion q = object->_transform.Rotation();
    object->_parent = nullptr;
    object->_transform.SetPosition(p);
    object->_transform.SetRotation(q);
  } else if (SceneData* from = world.FindScene(object->_scene.Handle())) {
    // A root already in the target scene keeps its place among the roots and is not activated
    // again.
    if (from == to) return;
    owned = TakeFrom(from->roots, object);
  }
  if (!owned) return;
  object->SetSceneRecursive(Scene(to->handle));
  to->roots.push_back(std::move(owned));
  // A root has no parent that could switch it off, so only its own flag decides.
  object->UpdateActiveInHierarchy(true);
}

}  // namespace engine
