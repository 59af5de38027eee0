/*
 * Turns a JSON array of object descriptions into game objects in two passes. CreateTree walks the
 * descriptions depth first, creating objects, components and template instances, filling the id
 * table of the shared context and queueing component fields in pending. Only when the whole tree
 * stands does Build load those fields, so a reference may name an object described later.
 * PathScope objects track the current place in the JSON for error messages. When a step throws,
 * Build destroys the roots recorded so far and passes the error on.
 */
#include "engine/scene_builder.h"

#include <unordered_map>

#include "engine/asset_store.h"
#include "engine/fields_json.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

// Component fields waiting for the second pass. fields points into the caller's JSON and is null
// when the description gives none; place is the path to restore for error messages.
struct Pending {
  Component* component;
  const TypeInfo* type;
  const Json* fields;
  std::vector<std::string> place;
};

// Goes down one child name per slash: "Arm/Hand" looks up Arm, then Hand below it. A missing step
// ends the loop and gives null.
GameObject* FindByPath(GameObject* root, std::string_view path) {
  if (path == ".") return root;
  GameObject* at = root;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    at = at->FindChild(path.substr(start, end - start));
    start = end + 1;
  }
  return at;
}

class TreeContext : public LoadContext {
 public:
  std::unordered_map<std::string, GameObject*> objects;
  std::string owner;  // "scene 'Name'" or "template 'id'", for the errors of instances

  Object* Resolve(const Json& ref) override {
    if (!ref.is_object()) Fail("expected a reference ({\"asset\": id} or {\"object\": id})");
    // With both keys present, "asset" wins.
    if (ref.contains("asset")) {
      if (!ref["asset"].is_string()) Fail("asset reference must be a string");
      std::string id = ref["asset"].get<std::string>();
      Asset* a = AssetStore::Find(id);
      if (!a) Fail("reference to a missing asset '" + id + "'");
      return a;
    }
    if (ref.contains("object")) {
      if (!ref["object"].is_string()) Fail("object reference must be a string");
      std::string id = ref["object"].get<std::string>();
      GameObject* target = FindObject(id);
      // Without a component name the reference means the object itself.
      if (!ref.contains("component")) return target;
      std::string typeName = ref["component"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Find(typeName);
      if (!info) Fail("unknown component type '" + typeName + "'");
      // The match is on the exact type, so a component of a derived type is not found under its
      // base's name; of several equal ones the first is taken.
      for (auto& c : target->Components())
        if (std::type_index(typeid(*c)) == info->type) return c.get();
      Fail("object '" + id + "' has no component " + typeName);
    }
    Fail("expected a reference ({\"asset\": id} or {\"object\": id})");
  }

 private:
  // "id" names an object of the file; "id/Child/Grandchild" an object under it by child names
  // (the parts of an instance, whose own ids stay inside its template).
  GameObject* FindObject(const std::string& id) {
    // The whole text is tried as an id first, so an id that contains a slash beats a path.
    // Otherwise "Tank/Turret/Gun" looks up Tank in the table and follows Turret/Gun from there.
    auto it = objects.find(id);
    if (it != objects.end()) return it->second;
    std::size_t slash = id.find('/');
    if (slash != std::string::npos) {
      auto head = objects.find(id.substr(0, slash));
      if (head != objects.end()) {
        if (GameObject* found = FindByPath(head->second, std::string_view(id).substr(slash + 1))) return found;
        Fail("reference to a missing object '" + id + "': '" + head->first + "' has no child '" + id.substr(slash + 1) +
             "'");
      }
    }
    Fail("reference to a missing object '" + id + "'");
  }
};

// Keys that are absent leave the object's value alone, so an override can change the position and
// keep rotation and scale. The values are local to the parent.
void ReadTransform(GameObject* obj, const Json& j, LoadContext& ctx) {
  Transform& t = obj->GetTransform();
  if (j.contains("position")) {
    PathScope s(ctx, "position");
    Vector3 v;
    FieldTraits<Vector3>::Load(v, j["position"], ctx);
    t.SetLocalPosition(v);
  }
  if (j.contains("rotation")) {
    PathScope s(ctx, "rotation");
    Quaternion q;
    FieldTraits<Quaternion>::Load(q, j["rotation"], ctx);
    t.SetLocalRotation(q);
  }
  if (j.contains("scale")) {
    PathScope s(ctx, "scale");
    Vector3 v;
    FieldTraits<Vector3>::Load(v, j["scale"], ctx);
    t.SetLocalScale(v);
  }
}

template <std::size_t N>
void RequireKnownKeys(const Json& j, const char* const (&known)[N], LoadContext& ctx) {
  // A misspelt key fails at its own place instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (auto* k : known) ok = ok || it.key() == k;
    if (!ok) {
      PathScope s(ctx, it.key());
      ctx.Fail("unknown key '" + it.key() + "'");
    }
  }
}

void RegisterId(const Json& j, GameObject* obj, TreeContext& ctx) {
  if (!j.contains("id")) return;
  PathScope s(ctx, "id");
  if (!j["id"].is_string()) ctx.Fail("expected a string");
  std::string id = j["id"].get<std::string>();
  // emplace does not replace an existing entry, so the second use of an id within one build is
  // refused.
  if (!ctx.objects.emplace(id, obj).second) ctx.Fail("object id '" + id + "' used twice");
}

void ReadActive(GameObject* obj, const Json& j, LoadContext& ctx) {
  if (!j.contains("active")) return;
  PathScope s(ctx, "active");
  bool active = true;
  FieldTraits<bool>::Load(active, j["active"], ctx);
  obj->SetActive(active);
}

Component* FindComponent(GameObject* obj, const TypeInfo& info) {
  // Destroyed components may still be in the list and must not be picked for an override.
  for (auto& c : obj->Components())
    if (!c->IsDestroyed() && std::type_index(typeid(*c)) == info.type) return c.get();
  return nullptr;
}

// Overrides of one instance: transforms and activation at once, component fields once every
// object of the file exists (their references may name any of them).
void ReadOverrides(const Json& overrides, GameObject* instance, TreeContext& ctx, std::vector<Pending>& pending,
                   const std::vector<std::string>& path) {
  PathScope s(ctx, "overrides");
  if (!overrides.is_object()) ctx.Fail("expected an object of overrides by path");
  auto fail = [&](const std::string& key, const char* what) {
    std::string who = ctx.owner.empty() ? "" : ctx.owner + ", ";
    ctx.Fail(who + "instance '" + instance->Name() + "': override '" + key + "' names " + what +
             " the template lacks");
  };
  // Paths name the template's objects, so renames wait until every path is found.
  std::vector<std::pair<GameObject*, std::string>> renames;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& objectPath = it.key();
    PathScope so(ctx, objectPath);
    GameObject* target = FindByPath(instance, objectPath);
    if (!target) fail(objectPath, "an object");
    const Json& entry = it.value();
    if (!entry.is_object()) ctx.Fail("expected an object of transform keys and component types");
    if (entry.contains("name")) {
      PathScope sn(ctx, "name");
      if (objectPath == ".") ctx.Fail("the instance's own \"name\" names its root");
      if (!entry["name"].is_string()) ctx.Fail("expected a string");
      renames.emplace_back(target, entry["name"].get<std::string>());
    }
    ReadTransform(target, entry, ctx);
    ReadActive(target, entry, ctx);
    for (auto c = entry.begin(); c != entry.end(); ++c) {
      const std::string& type = c.key();
      // Any other key is taken for a component type, so "layer" fails here as a missing component
      // unless a component type has that name.
      if (type == "name" || type == "position" || type == "rotation" || type == "scale" || type == "active") continue;
      PathScope sc(ctx, type);
      // Used for messages: "." gives just the type, "Arm" gives "Arm/" and the type.
      std::string key = objectPath == "." ? type : objectPath + "/" + type;
      const TypeInfo* info = TypeRegistry::Find(type);
      Component* comp = info && info->isComponent ? FindComponent(target, *info) : nullptr;
      if (!comp) fail(key, "a component");
      if (!c.value().is_object()) ctx.Fail("expected an object of fields");
      for (auto f = c.value().begin(); f != c.value().end(); ++f) {
        bool known = false;
        // Field names are checked now, while the override's path is at hand for the message; the
        // values are loaded in the second pass. info is set here, since a null comp has failed
        // above.
        for (auto& field : info->fields) known = known || field.name == f.key();
        if (!known) {
          PathScope sf(ctx, f.key());
          fail(key + "/" + f.key(), "a field");
        }
      }
      std::vector<std::string> place = path;
      // With path holding "2", object "Arm" and type "SkinnedMeshRenderer", place becomes 2,
      // overrides, Arm, SkinnedMeshRenderer.
      place.insert(place.end(), {"overrides", objectPath, type});
      pending.push_back({comp, info, &c.value(), std::move(place)});
    }
  }
  // Components carry their object's name, as on objects written out in full.
  for (auto& [target, name] : renames) {
    target->SetName(name);
    for (auto& c : target->Components()) c->SetName(name);
  }
}

void CreateInstance(const Json& j, GameObject* parent, TreeContext& ctx, std::vector<Pending>& pending,
                    const std::vector<std::string>& path, std::vector<GameObject*>* roots) {
  static const char* const known[] = {"instance", "id", "name", "active", "position", "rotation", "scale", "overrides"};
  RequireKnownKeys(j, known, ctx);
  Template* tpl = nullptr;
  {
    PathScope s(ctx, "instance");
    // Resolved at once, not queued, because the object below is made from it. The cast refuses a
    // reference to anything but a template.
    tpl = dynamic_cast<Template*>(ctx.Resolve(j["instance"]));
    if (!tpl) ctx.Fail("expected a reference to a template");
  }
  GameObject* prototype = tpl->Prototype();
  GameObject* obj = InstantiateInBuild(prototype, parent, j.value("name", prototype->Name()));
  // Recorded before the steps below, which can fail, so that Build can destroy the object when one
  // does.
  if (roots) roots->push_back(obj);
  RegisterId(j, obj, ctx);
  ReadActive(obj, j, ctx);
  ReadTransform(obj, j, ctx);
  // The instance's own keys come first; an override for "." that also sets the position is applied
  // later and wins.
  if (j.contains("overrides")) ReadOverrides(j["overrides"], obj, ctx, pending, path);
}

void CreateTree(const Json& j, GameObject* parent, TreeContext& ctx, std::vector<Pending>& pending,
                std::vector<std::string>& path, std::vector<GameObject*>* roots) {
  if (!j.is_object()) ctx.Fail("expected an object description");
  // An "instance" key settles the kind of description; "components" or "children" beside it are
  // then refused as unknown keys.
  if (j.contains("instance")) return CreateInstance(j, parent, ctx, pending, path, roots);
  static const char* const known[] = {"id", "name", "active", "layer", "tag", "position", "rotation", "scale",
                                      "components", "children"};
  RequireKnownKeys(j, known, ctx);
  std::string name = j.value("name", std::string("GameObject"));
  GameObject* obj = GameObject::Create(name, parent);
  if (roots) roots->push_back(obj);
  RegisterId(j, obj, ctx);
  ReadActive(obj, j, ctx);
  if (j.contains("layer")) obj->SetLayer(j["layer"].get<int>());
  if (j.contains("tag")) obj->SetTag(j["tag"].get<std::string>());
  ReadTransform(obj, j, ctx);
  if (j.contains("components")) {
    PathScope s(ctx, "components");
    const Json& comps = j["components"];
    if (!comps.is_array()) ctx.Fail("expected an array");
    for (std::size_t i = 0; i < comps.size(); ++i) {
      PathScope si(ctx, std::to_string(i));
      const Json& cj = comps[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) ctx.Fail("a component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info || !info->isComponent || !info->create) ctx.Fail("unknown component type '" + type + "'");
      auto created = info->create();
      auto* comp = static_cast<Component*>(created.release());
      // Switched off before it is attached, so the object receives it already disabled.
      if (cj.contains("enabled") && !cj["enabled"].get<bool>()) comp->SetEnabled(false);
      obj->AddComponent(std::unique_ptr<Component>(comp));
      // place writes out the path that the scopes give now, because they are gone when the fields
      // are loaded.
      std::vector<std::string> place = path;
      place.push_back("components");
      place.push_back(std::to_string(i));
      place.push_back("fields");
      pending.push_back({comp, info, cj.contains("fields") ? &cj["fields"] : nullptr, std::move(place)});
    }
  }
  if (j.contains("children")) {
    PathScope s(ctx, "children");
    const Json& kids = j["children"];
    if (!kids.is_array()) ctx.Fail("expected an array");
    for (std::size_t i = 0; i < kids.size(); ++i) {
      PathScope si(ctx, std::to_string(i));
      // One vector is shared by the whole recursion and grows and shrinks in step with the scopes,
      // so each push needs its pop after the call.
      path.push_back("children");
      path.push_back(std::to_string(i));
      // roots is null for children, so only top-level objects are returned or cleaned up by Build;
      // the children hang under them.
      CreateTree(kids[i], obj, ctx, pending, path, nullptr);
      path.pop_back();
      path.pop_back();
    }
  }
}

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const Json& objects, const std::string& file, GameObject* parent,
                                             const std::string& place, const std::string& owner) {
  TreeContext ctx;
  ctx.SetFile(file);
  ctx.owner = owner;
  std::vector<Pending> pending;
  std::vector<GameObject*> roots;
  // Stays open for the whole build, which is why the queued places start at the array index and
  // not at place.
  PathScope top(ctx, place);
  if (!objects.is_array()) ctx.Fail("expected an array of objects");
  try {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      PathScope s(ctx, std::to_string(i));
      std::vector<std::string> path{std::to_string(i)};
      CreateTree(objects[i], parent, ctx, pending, path, &roots);
    }
    for (auto& p : pending) {
      if (!p.fields) continue;
      // Field errors are reported at the component's place.
      for (auto& seg : p.place) ctx.Push(seg);
      // The fields of component 1 on child 2 of object 0 load under 0, children, 2, components, 1,
      // fields.
      LoadFields(p.type->fields, p.type->self(p.component), *p.fields, ctx);
      for (std::size_t k = 0; k < p.place.size(); ++k) ctx.Pop();
    }
  } catch (...) {
    for (GameObject* r : roots) GameObject::Destroy(r);
    throw;
  }
  return roots;
}

}  // namespace engine
