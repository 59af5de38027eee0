/*
 * Loads JSON content into one process-wide store of assets and scenes. LoadFolder and LoadTexts
 * both end in LoadBatch, which works on a private Batch: it reads the files, fills the assets'
 * fields, runs the assets' own checks, builds scenes and templates on trial, and only then
 * commits. An error before the commit throws and drops the Batch. The order matters because
 * references go by id: assets must exist before fields are read, and fields must be filled before
 * trees are built.
 */
#include "engine/asset_store.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/fields_json.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_builder.h"
#include "engine/statics.h"
#include "engine/template.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace engine {
namespace {

struct Store {
  std::vector<std::unique_ptr<Asset>> assets;
  std::unordered_map<std::string, Asset*> byId;
  std::map<std::string, SceneSource> scenes;
};
// The function-local static is built on first use, so code that runs during static initialization
// can already reach the store.
Store& S() {
  static Store s;
  return s;
}

const bool g_reset = [] {
  Statics::OnReset([] { AssetStore::Clear(); });
  return true;
}();

// One load in progress. The raw pointers in byId and pending refer to objects owned by assets;
// they stay valid while that vector grows, because each asset has its own heap block.
struct Batch {
  std::vector<std::unique_ptr<Json>> documents;  // kept alive: pending fields point into them
  std::vector<std::unique_ptr<Asset>> assets;
  std::unordered_map<std::string, Asset*> byId;
  std::vector<SceneSource> scenes;
  struct Fields {
    Asset* asset;
    const TypeInfo* type;
    const Json* fields;
    std::string file;
    std::size_t index;
  };
  std::vector<Fields> pending;
};

class BatchContext : public LoadContext {
 public:
  explicit BatchContext(Batch& b) : _b(b) {}
  // Looks in the batch first, then in the store. Fields are loaded after every file has been read,
  // so an asset may refer to one that stands in a later file.
  Object* Resolve(const Json& ref) override {
    if (!ref.is_object() || !ref.contains("asset") || !ref["asset"].is_string())
      Fail("expected an asset reference {\"asset\": id}");
    std::string id = ref["asset"].get<std::string>();
    if (auto it = _b.byId.find(id); it != _b.byId.end()) return it->second;
    if (Asset* a = AssetStore::Find(id)) return a;
    Fail("reference to a missing asset '" + id + "'");
  }
  // An asset of this batch authored without fields gives a pointer to a JSON null. A null pointer
  // means there is no pending entry, as for templates and for assets already in the store.
  const Json* FieldsOf(const Object* asset) const override {
    static const Json NONE;
    for (auto& p : _b.pending)
      if (p.asset == asset) return p.fields ? p.fields : &NONE;
    return nullptr;
  }

 private:
  Batch& _b;
};

// The id must be new to both the batch and the store, so that a reference has a single possible
// target.
void AddAsset(Batch& b, std::unique_ptr<Asset> asset, BatchContext& ctx) {
  const std::string& id = asset->Id();
  if (id.empty()) ctx.Fail("an asset needs an \"id\"");
  if (b.byId.count(id) || AssetStore::Find(id)) ctx.Fail("asset id '" + id + "' is used twice");
  b.byId[id] = asset.get();
  b.assets.push_back(std::move(asset));
}

// Creates the assets but leaves their fields unread. The first key found of "assets", "scene" and
// "template" decides how the file is read; the others are then ignored.
void ReadFile(Batch& b, const std::string& file, const std::string& text) {
  BatchContext ctx(b);
  ctx.SetFile(file);
  b.documents.push_back(std::make_unique<Json>());
  Json& j = *b.documents.back();
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw ContentException(file + ": syntax error at byte " + std::to_string(e.byte) + ": " + e.what());
  }
  if (!j.is_object()) ctx.Fail("expected an object with \"assets\", \"scene\" or \"template\"");
  if (j.contains("assets")) {
    PathScope s(ctx, "assets");
    const Json& list = j["assets"];
    if (!list.is_array()) ctx.Fail("expected an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
      PathScope si(ctx, std::to_string(i));
      const Json& a = list[i];
      if (!a.is_object() || !a.contains("type") || !a["type"].is_string()) ctx.Fail("an asset needs a \"type\"");
      if (!a.contains("id") || !a["id"].is_string()) ctx.Fail("an asset needs an \"id\"");
      std::string type = a["type"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Find(type);
      // The static_cast below checks nothing at run time, so isAsset has to be tested first.
      if (!info || !info->isAsset || !info->create) {
        PathScope st(ctx, "type");
        ctx.Fail("unknown asset type '" + type + "'");
      }
      std::unique_ptr<Asset> asset(static_cast<Asset*>(info->create().release()));
      asset->SetId(a["id"].get<std::string>());
      asset->SetName(a.value("name", asset->Id()));
      // The raw pointer is taken before AddAsset receives ownership. The index is kept so that
      // later errors can still name the place, such as assets/3/fields.
      b.pending.push_back({asset.get(), info, a.contains("fields") ? &a["fields"] : nullptr, file, i});
      AddAsset(b, std::move(asset), ctx);
    }
  } else if (j.contains("scene")) {
    PathScope s(ctx, "scene");
    const Json& sc = j["scene"];
    if (!sc.is_object() || !sc.contains("name") || !sc["name"].is_string()) ctx.Fail("a scene needs a \"name\"");
    SceneSource src;
    src.name = sc["name"].get<std::string>();
    src.file = file;
    src.buildIndex = sc.value("buildIndex", -1);
    // A scene outlives the batch and its documents, so it gets its own copy of the object array.
    src.objects = std::make_shared<const Json>(sc.value("objects", Json::array()));
    if (AssetStore::FindScene(src.name) ||
        std::any_of(b.scenes.begin(), b.scenes.end(), [&](auto& o) { return o.name == src.name; }))
      ctx.Fail("scene '" + src.name + "' is defined twice");
    b.scenes.push_back(std::move(src));
  } else if (j.contains("template")) {
    PathScope s(ctx, "template");
    const Json& t = j["template"];
    if (!t.is_object() || !t.contains("id") || !t["id"].is_string() || !t.contains("object"))
      ctx.Fail("a template needs an \"id\" and an \"object\"");
    auto tpl = std::make_unique<Template>();
    tpl->SetId(t["id"].get<std::string>());
    tpl->SetName(tpl->Id());
    tpl->SetSource(t["object"], file);
    AddAsset(b, std::move(tpl), ctx);
  } else {
    ctx.Fail("expected an object with \"assets\", \"scene\" or \"template\"");
  }
}

// Builds each scene and template once in a scratch world, so broken trees fail now.
void CheckTrees(Batch& b) {
  World scratch;
  Scene scene = scratch.CreateScene("check");
  scratch.BeginBuild(scene);
  for (auto& src : b.scenes)
    SceneBuilder::Build(*src.objects, src.file, nullptr, "scene/objects", "scene '" + src.name + "'");
  for (auto& a : b.assets)
    if (auto* t = dynamic_cast<Template*>(a.get())) t->Check();
  scratch.EndBuild();
}

void Commit(Batch& b) {
  auto& s = S();
  // The hooks walk this separate list: the batch's pointers have been moved out by then, and a
  // hook that calls Add may reallocate the store's vector.
  std::vector<Asset*> added;
  for (auto& a : b.assets) {
    added.push_back(a.get());
    s.byId[a->Id()] = a.get();
    s.assets.push_back(std::move(a));
  }
  for (auto& src : b.scenes) s.scenes[src.name] = std::move(src);
  // Runs after all assets and scenes are registered, so a hook can find those that come later in
  // the batch too.
  for (Asset* a : added) a->OnAssetLoaded();
}

void LoadBatch(const std::vector<std::pair<std::string, std::string>>& files) {
  Batch b;
  for (auto& [file, text] : files) ReadFile(b, file, text);
  for (auto& p : b.pending) {
    if (!p.fields) continue;
    BatchContext ctx(b);
    ctx.SetFile(p.file);
    PathScope s1(ctx, "assets");
    PathScope s2(ctx, std::to_string(p.index));
    PathScope s3(ctx, "fields");
    LoadFields(p.type->fields, p.type->self(p.asset), *p.fields, ctx);
  }
  for (auto& p : b.pending) {
    BatchContext ctx(b);
    ctx.SetFile(p.file);
    PathScope s1(ctx, "assets");
    PathScope s2(ctx, std::to_string(p.index));
    p.asset->OnFieldsLoaded(p.fields, ctx);
  }
  // Templates and scenes may name assets of this batch: make them findable while checking.
  auto& s = S();
  for (auto& a : b.assets) s.byId[a->Id()] = a.get();
  try {
    CheckTrees(b);
  } catch (...) {
    // The batch still owns these assets and frees them as the exception leaves LoadBatch; entries
    // left here would dangle.
    for (auto& a : b.assets) s.byId.erase(a->Id());
    throw;
  }
  for (auto& a : b.assets) s.byId.erase(a->Id());
  Commit(b);
}

}  // namespace

void AssetStore::LoadFolder(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder))
    throw ContentException(folder.string() + ": the content folder does not exist");
  std::vector<std::filesystem::path> paths;
  for (auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".json") paths.push_back(e.path());
  // Directory iteration has no specified order. Sorting makes the load order, and with it the
  // order of the OnAssetLoaded calls, repeatable.
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, std::string>> files;
  for (auto& p : paths) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ContentException(p.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    files.emplace_back(std::filesystem::relative(p, folder).string(), ss.str());
  }
  // All files go in as one batch, so they may refer to each other in either direction.
  LoadBatch(files);
}

void AssetStore::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files) { LoadBatch(files); }

// An empty id falls back to the name, then to a generated one: an unnamed asset with instance id
// 12 becomes "asset12". An empty name then takes the id. A duplicate id throws before the store is
// touched, and the asset is freed.
Asset* AssetStore::Add(std::unique_ptr<Asset> asset) {
  auto& s = S();
  if (asset->Id().empty()) asset->SetId(asset->Name().empty() ? "asset" + std::to_string(asset->InstanceId()) : asset->Name());
  if (s.byId.count(asset->Id())) throw ArgumentException("asset id '" + asset->Id() + "' is used twice");
  if (asset->Name().empty()) asset->SetName(asset->Id());
  Asset* raw = asset.get();
  s.byId[raw->Id()] = raw;
  s.assets.push_back(std::move(asset));
  raw->OnAssetLoaded();
  return raw;
}

// A destroyed asset keeps its map entry until Clear but reads as missing here.
Asset* AssetStore::Find(const std::string& id) {
  auto& s = S();
  auto it = s.byId.find(id);
  return it == s.byId.end() || it->second->IsDestroyed() ? nullptr : it->second;
}

// The pointer refers to a map node, so it stays valid while other scenes are added, until Clear.
const SceneSource* AssetStore::FindScene(const std::string& name) {
  auto& s = S();
  auto it = s.scenes.find(name);
  return it == s.scenes.end() ? nullptr : &it->second;
}

// The names come out sorted, because the scenes are kept in an ordered map.
std::vector<std::string> AssetStore::SceneNames() {
  std::vector<std::string> out;
  for (auto& [n, src] : S().scenes) out.push_back(n);
  return out;
}

std::vector<std::unique_ptr<Asset>>& AssetStore::Assets() { return S().assets; }

// Assets are unloaded in reverse load order, while all of them still exist and can be found by id.
// The id map is emptied before the assets are freed, so it holds no dangling pointers.
void AssetStore::Clear() {
  auto& s = S();
  for (auto it = s.assets.rbegin(); it != s.assets.rend(); ++it) (*it)->OnAssetUnloaded();
  s.byId.clear();
  s.scenes.clear();
  s.assets.clear();
}

}  // namespace engine
