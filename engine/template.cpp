#include "engine/template.h"

#include "engine/game_object.h"
#include "engine/scene_builder.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace engine {
namespace {

GameObject* TemplateHolder() {
  World& world = World::Current();
  Scene persistent = world.PersistentScene();
  for (GameObject* r : persistent.RootObjects())
    if (r->Name() == "templates" && !r->ActiveSelf()) return r;
  world.BeginBuild(persistent);
  GameObject* holder = GameObject::Create("templates");
  holder->SetActive(false);
  world.EndBuild();
  return holder;
}

void CreateCopies(GameObject* src, GameObject* dstParent, CopyContext& ctx, std::vector<std::pair<Component*, Component*>>& comps,
                  GameObject*& outRoot) {
  GameObject* copy = GameObject::Create(src->Name(), dstParent);
  if (!outRoot) outRoot = copy;
  copy->SetActive(src->ActiveSelf());
  copy->SetLayer(src->Layer());
  copy->SetTag(src->Tag());
  Transform& t = copy->GetTransform();
  t.SetLocalPosition(src->GetTransform().LocalPosition());
  t.SetLocalRotation(src->GetTransform().LocalRotation());
  t.SetLocalScale(src->GetTransform().LocalScale());
  ctx.remap[src] = copy;
  for (auto& c : src->Components()) {
    if (c->IsDestroyed()) continue;
    const TypeInfo* info = TypeRegistry::Of(*c);
    if (!info || !info->create)
      throw NotSupportedException("Cannot copy " + src->Name() + ": its component type is not registered");
    auto created = info->create();
    auto* comp = static_cast<Component*>(created.release());
    if (!c->Enabled()) comp->SetEnabled(false);
    comps.emplace_back(c.get(), comp);
    ctx.remap[c.get()] = comp;
  }
  // Components are attached after children exist, so that activation sees the whole tree.
  for (auto& child : src->Children())
    if (!child->IsDestroyed()) CreateCopies(child.get(), copy, ctx, comps, outRoot);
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
  CopyContext ctx;
  std::vector<std::pair<Component*, Component*>> comps;
  GameObject* root = nullptr;
  try {
    CreateCopies(original, staging, ctx, comps, root);
    for (auto& [src, dst] : comps) {
      GameObject* owner = dynamic_cast<GameObject*>(ctx.Map(src->GetGameObject()));
      owner->AddComponent(std::unique_ptr<Component>(dst));
    }
    for (auto& [src, dst] : comps) {
      const TypeInfo* info = TypeRegistry::Of(*src);
      CopyFields(info->fields, info->self(dst), info->self(src), ctx);
    }
  } catch (...) {
    GameObject::Destroy(staging);
    throw;
  }
  if (parent)
    root->SetParent(parent, false);
  else
    GameObject::MoveToScene(root, world.ActiveScene());
  GameObject::Destroy(staging);
  return root;
}

void Template::SetPrototype(GameObject* prototype) {
  _prototype = Ref<GameObject>(prototype);
  _world = World::TryCurrent();
}

GameObject* Template::Prototype() {
  World& world = World::Current();
  if (_prototype && _world == &world) return _prototype.Get();
  if (_object.is_null()) throw InvalidOperationException("Template " + Id() + " has no content");
  GameObject* holder = TemplateHolder();
  auto roots = SceneBuilder::Build(Json::array({_object}), _file, holder, "template/object");
  _prototype = Ref<GameObject>(roots.front());
  _world = &world;
  return roots.front();
}

void Template::Check() {
  auto roots = SceneBuilder::Build(Json::array({_object}), _file, nullptr, "template/object");
  for (GameObject* r : roots) GameObject::Destroy(r);
}

GameObject* Template::Instantiate(GameObject* parent) { return engine::Instantiate(Prototype(), parent); }

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, GameObject* parent) {
  GameObject* o = Instantiate(parent);
  o->GetTransform().SetPosition(position);
  o->GetTransform().SetRotation(rotation);
  return o;
}

}  // namespace engine
