/*
 * Finds the highest set bit from the bit width: mask 0b1000 has width 4, giving layer 3.
 */
#include "core/common/layer_mask_ext.h"

#include <bit>

namespace corvane::Common::Runtime {

int LayerMaskExt::GetSingleLayer(engine::LayerMask mask) {
  auto bits = static_cast<unsigned>(mask.value);
  return bits == 0 ? -1 : static_cast<int>(std::bit_width(bits)) - 1;
}

}  // namespace corvane::Common::Runtime
