/*
 * Loads, copies and shows an object's fields by walking a table of FieldInfo entries, which do the
 * typed work behind untyped object pointers. Loading follows the keys of the JSON, so fields it
 * leaves out keep their values, while copying and showing go through the whole table.
 */
#include "engine/fields.h"

#include "engine/fields_json.h"

namespace engine {

std::string LoadContext::Place() const {
  std::string place;
  for (auto& s : _path) place += "/" + s;
  return place.empty() ? "/" : place;
}

// Always throws, so code after a failed check never runs and callers need no return.
void LoadContext::Fail(const std::string& message) const {
  throw ContentException(_file + ": at " + Place() + ": " + message);
}

void LoadFields(const std::vector<FieldInfo>& fields, void* self, const Json& j, LoadContext& ctx) {
  if (j.is_null()) return;
  if (!j.is_object()) ctx.Fail("expected an object of fields");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* info = nullptr;
    // The search runs to the end, so the last of several entries with one name wins.
    for (auto& f : fields)
      if (f.name == it.key()) info = &f;
    // Opened before the unknown-field check so that this error's path includes the offending key
    // too.
    PathScope scope(ctx, it.key());
    if (!info) ctx.Fail("unknown field '" + it.key() + "'");
    info->load(*info, self, it.value(), ctx);
  }
}

void CopyFields(const std::vector<FieldInfo>& fields, void* dst, const void* src, CopyContext& ctx) {
  for (auto& f : fields) f.copy(f, dst, src, ctx);
}

Json ShowFields(const std::vector<FieldInfo>& fields, const void* self) {
  Json out = Json::object();
  for (auto& f : fields) out[f.name] = f.show(f, self);
  return out;
}

std::vector<float> LoadFloats(const Json& j, LoadContext& ctx, std::size_t minCount, std::size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    ctx.Fail(minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                  : "expected an array of " + std::to_string(minCount) + " to " +
                                        std::to_string(maxCount) + " numbers");
  }
  std::vector<float> out;
  for (auto& e : j) {
    if (!e.is_number()) ctx.Fail("expected numbers");
    out.push_back(e.get<float>());
  }
  return out;
}

}  // namespace engine
