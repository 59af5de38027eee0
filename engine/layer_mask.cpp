/*
 * Converts masks to and from a JSON integer; reading through long long lets 4294967295 become -1,
 * all 32 layers.
 */
#include "engine/layer_mask.h"

#include "engine/fields_json.h"

namespace engine {

void FieldTraits<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& ctx) {
  if (!j.is_number_integer()) ctx.Fail("expected a layer mask (integer)");
  v.value = static_cast<int>(j.get<long long>());
}

Json FieldTraits<LayerMask>::Show(const LayerMask& v) { return v.value; }

}  // namespace engine
