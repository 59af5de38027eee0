// Authored fields. Each component or asset type declares its fields once:
//
//   template <class T> static void DeclareFields(engine::FieldList<T>& f) {
//     Base::DeclareFields(f);
//     f.Add("speed", &Mover::speed);
//   }
//
// That one declaration loads the type from JSON, copies it with a template (references into
// the copied hierarchy are remapped to the copy) and shows it in the debug inspector.
// Field types: arithmetic, bool, enums (as numbers), strings, the math types, Ref<T> to scene
// objects, components and assets, std::vector of field types, and plain structs that declare
// their own fields. Other types join by specialising FieldTraits.
//
// This header only declares: it names the JSON type without its library, so that headers with
// field declarations stay cheap to include. engine/fields_json.h defines FieldList::Add and the
// field types' readers; the .cpp files that register types or read JSON include it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/exceptions.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

using Json = nlohmann::json;

// Resolves the references of the file being loaded and reports failures with file and place.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // A reference: {"asset": id}, {"object": localId} or {"object": localId, "component": Type}.
  virtual Object* Resolve(const Json& reference) = 0;
  // The authored "fields" of an asset of the content being loaded (a JSON null when it has
  // none); nullptr for any other object.
  virtual const Json* FieldsOf(const Object* asset) const {
    (void)asset;
    return nullptr;
  }

  [[noreturn]] void Fail(const std::string& message) const;
  std::string Place() const;
  const std::string& File() const { return _file; }
  void SetFile(std::string file) { _file = std::move(file); }
  void Push(std::string segment) { _path.push_back(std::move(segment)); }
  void Pop() { _path.pop_back(); }

 private:
  std::string _file;
  std::vector<std::string> _path;
};

class PathScope {
 public:
  PathScope(LoadContext& ctx, std::string segment) : _ctx(ctx) { _ctx.Push(std::move(segment)); }
  ~PathScope() { _ctx.Pop(); }

 private:
  LoadContext& _ctx;
};

// Maps objects of a copied hierarchy to their copies.
struct CopyContext {
  std::unordered_map<const Object*, Object*> remap;
  Object* Map(Object* o) const {
    auto it = remap.find(o);
    return it == remap.end() ? o : it->second;
  }
};

template <class V, class = void>
struct FieldTraits;

// A declared field: its name, its member (the bytes of its pointer to member) and the plain
// functions that FieldList::Add makes for its type and the member's, which read the member back
// from these bytes. Three type-erased callables per field would cost every registering file
// their code.
struct FieldInfo {
  std::string name;
  alignas(std::ptrdiff_t) unsigned char member[sizeof(std::ptrdiff_t)] = {};
  void (*load)(const FieldInfo& field, void* self, const Json& j, LoadContext& ctx) = nullptr;
  void (*copy)(const FieldInfo& field, void* dst, const void* src, CopyContext& ctx) = nullptr;
  Json (*show)(const FieldInfo& field, const void* self) = nullptr;

  template <class M>
  M Member() const {
    M m;
    std::memcpy(&m, member, sizeof m);
    return m;
  }
};

template <class T>
class FieldList {
 public:
  // Defined in engine/fields_json.h, which the files that register types include.
  template <class C, class V>
  FieldList& Add(std::string name, V C::*member);
  std::vector<FieldInfo>& Infos() { return _fields; }

 private:
  std::vector<FieldInfo> _fields;
};

// Loads every declared field present in the JSON object; unknown keys are an error.
void LoadFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx);
void CopyFields(const std::vector<FieldInfo>& fields, void* dst, const void* src, CopyContext& ctx);
Json ShowFields(const std::vector<FieldInfo>& fields, const void* self);

// Math types read from arrays of numbers: [x, y], [x, y, z], quaternions as Euler degrees
// [x, y, z] or [x, y, z, w], colours [r, g, b] or [r, g, b, a].
std::vector<float> LoadFloats(const Json& j, LoadContext& ctx, std::size_t minCount, std::size_t maxCount);

template <class S>
concept DeclaresFields = requires(FieldList<S>& f) { S::DeclareFields(f); };

}  // namespace engine
