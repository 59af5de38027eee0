/*
 * Converts between JSON arrays and std::vector<bool>, one element at a time.
 */
#include "mvvm/members/bool_list_field.h"

#include "engine/fields_json.h"

namespace engine {

void FieldTraits<std::vector<bool>>::Load(std::vector<bool>& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array");
  // Collected apart, so v keeps its old content if loading an element throws.
  std::vector<bool> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    PathScope scope(ctx, std::to_string(i));
    // A real bool is needed, as a vector<bool> element cannot bind to bool&.
    bool b = false;
    FieldTraits<bool>::Load(b, j[i], ctx);
    out.push_back(b);
  }
  v = std::move(out);
}

Json FieldTraits<std::vector<bool>>::Show(const std::vector<bool>& v) {
  Json out = Json::array();
  for (bool b : v) out.push_back(b);
  return out;
}

}  // namespace engine
