/*
 * Copies object trees and turns a template's JSON into a prototype from which copies are made.
 * Prototype builds the description under an inactive holder in the persistent scene and keeps the
 * result for the current World; Instantiate copies it under an inactive staging object, then moves
 * the copy to its place. Both kinds of copy go through CopyTree, which creates objects and
 * components, attaches the components, then copies fields. The CopyContext filled in the first of
 * these passes maps originals to copies for the other two.
 */
#include "engine/template.h"

#include "engine/fields_json.h"
#include "engine/game_object.h"
#include "engine/scene_builder.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace engine {
namespace {

GameObject* TemplateHolder() {
  World& world = World::Current();
  Scene persistent = world.PersistentScene();
  // The holder is looked up in the current World on each call; an active root that happens to be
  // named "templates" is passed over.
  for (GameObject* r : persistent.RootObjects())
    if (r->Name() == "templates" && !r->ActiveSelf()) return r;
  world.BeginBuild(persistent);
  GameObject* holder = GameObject::Create("templates");
  holder->SetActive(false);
  world.EndBuild();
  return holder;
}

void CreateCopies(GameObject* src, GameObject* dstParent, CopyContext& ctx, std::vector<std::pair<Component*, Component*>>& comps,
                  GameObject*& outRoot, const std::string* rootName) {
  GameObject* copy = GameObject::Create(rootName ? *rootName : src->Name(), dstParent);
  // Set as soon as the top object exists, so CopyTree can destroy a partial tree when a later step
  // throws.
  if (!outRoot) outRoot = copy;
  copy->SetActive(src->ActiveSelf());
  copy->SetLayer(src->Layer());
  copy->SetTag(src->Tag());
  Transform& t = copy->GetTransform();
  t.SetLocalPosition(src->GetTransform().LocalPosition());
  t.SetLocalRotation(src->GetTransform().LocalRotation());
  t.SetLocalScale(src->GetTransform().LocalScale());
  // Objects and components are both recorded, so that references inside the original can be
  // pointed at their counterparts in the copy.
  ctx.remap[src] = copy;
  for (auto& c : src->Components()) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* info = TypeRegistry::Of(*c);
    if (!info || !info->create)
      throw NotSupportedException("Cannot copy " + src->Name() + ": its component type is not registered");
    auto created = info->create();
    auto* comp = static_cast<Component*>(created.release());
    if (!c->Enabled()) comp->SetEnabled(false);
    // The component is not attached yet: CopyTree hands this pointer to its owner through a
    // unique_ptr.
    comps.emplace_back(c.get(), comp);
    ctx.remap[c.get()] = comp;
  }
  // Components are attached after children exist, so that activation sees the whole tree.
  for (auto& child : src->Children())
    if (!child->IsDestroyed()) CreateCopies(child.get(), copy, ctx, comps, outRoot, nullptr);
}

// Copies original under parent, which is inactive or in a scene being built, so nothing of the
// copy runs before its fields are in place. On failure the partial copy is destroyed.
GameObject* CopyTree(GameObject* original, GameObject* parent, const std::string* rootName) {
  CopyContext ctx;
  std::vector<std::pair<Component*, Component*>> comps;
  GameObject* root = nullptr;
  try {
    CreateCopies(original, parent, ctx, comps, root, rootName);
    for (auto& [src, dst] : comps) {
      GameObject* owner = dynamic_cast<GameObject*>(ctx.Map(src->GetGameObject()));
      owner->AddComponent(std::unique_ptr<Component>(dst));
    }
    // Runs once the whole tree is mapped, so a field can refer to an object or component that
    // comes later in the tree.
    for (auto& [src, dst] : comps) {
      const TypeInfo* info = TypeRegistry::Of(*src);
      CopyFields(info->fields, info->self(dst), info->self(src), ctx);
    }
  } catch (...) {
    if (root) GameObject::Destroy(root);
    throw;
  }
  return root;
}

}  // namespace

GameObject* Instantiate(GameObject* original, GameObject* parent) {
  if (IsMissing(original)) throw ArgumentException("The Object you want to instantiate is null.");
  World& world = World::Current();
  // Build detached and inactive, copy fields, then place and activate.
  GameObject* staging = nullptr;
  world.BeginBuild(world.PersistentScene());
  staging = GameObject::Create("staging");
  staging->SetActive(false);
  world.EndBuild();
  GameObject* root = nullptr;
  try {
    root = CopyTree(original, staging, nullptr);
  } catch (...) {
    GameObject::Destroy(staging);
    throw;
  }
  if (parent)
    root->SetParent(parent, false);
  else
    GameObject::MoveToScene(root, world.ActiveScene());
  // Only after the copy has left staging, or it would be destroyed along with its parent.
  GameObject::Destroy(staging);
  return root;
}

// The copy stays where it is created, without staging, so a given parent must be inactive or in a
// scene being built. Only the root takes name; descendants keep their own.
GameObject* InstantiateInBuild(GameObject* original, GameObject* parent, const std::string& name) {
  if (IsMissing(original)) throw ArgumentException("The Object you want to instantiate is null.");
  if (!parent && !World::Current().Building())
    throw InvalidOperationException("A copy at the root needs a scene being built");
  return CopyTree(original, parent, &name);
}

void Template::SetSource(const Json& object, std::string file) {
  _object = std::make_shared<const Json>(object);
  _file = std::move(file);
}

void Template::SetPrototype(GameObject* prototype) {
  _prototype = Ref<GameObject>(prototype);
  _world = World::TryCurrent();
}

GameObject* Template::Prototype() {
  World& world = World::Current();
  // A prototype belongs to the World it was made in, so another World gets a fresh build. A
  // template given only by SetPrototype has no JSON to build from and throws there.
  if (_prototype && _world == &world) return _prototype.Get();
  if (!_object) throw InvalidOperationException("Template " + Id() + " has no content");
  GameObject* holder = TemplateHolder();
  auto roots = Build(holder);
  _prototype = Ref<GameObject>(roots.front());
  _world = &world;
  return roots.front();
}

// Builds the content just to let its errors surface as exceptions, then destroys the result. With
// no parent, the objects go to the World's build target.
void Template::Check() {
  auto roots = Build(nullptr);
  for (GameObject* r : roots) GameObject::Destroy(r);
}

std::vector<GameObject*> Template::Build(GameObject* parent) {
  // A template that places itself, directly or through others, would build forever.
  if (_building) throw ContentException(_file + ": template '" + Id() + "' places an instance of itself");
  // Cleared on both ways out, so a failed build can be tried again. If A places B and B places A,
  // building A reaches A a second time with the flag set and throws.
  _building = true;
  try {
    // The description is wrapped in an array of one because SceneBuilder takes a list; Prototype
    // therefore uses the front root.
    auto roots = SceneBuilder::Build(Json::array({*_object}), _file, parent, "template/object", "template '" + Id() + "'");
    _building = false;
    return roots;
  } catch (...) {
    _building = false;
    throw;
  }
}

GameObject* Template::Instantiate(GameObject* parent) { return engine::Instantiate(Prototype(), parent); }

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, GameObject* parent) {
  GameObject* o = Instantiate(parent);
  // Set after parenting and in world space, so the parent's transform does not shift the requested
  // placement.
  o->GetTransform().SetPosition(position);
  o->GetTransform().SetRotation(rotation);
  return o;
}

}  // namespace engine
