// Layer mask queries.
#pragma once

#include "engine/layer_mask.h"

namespace corvane::Common::Runtime {

class LayerMaskExt {
 public:
  // Bit (layer mod 32) of the mask is set.
  static bool ContainsLayer(engine::LayerMask mask, int layer) {
    return (static_cast<unsigned>(mask.value) >> (static_cast<unsigned>(layer) & 31u)) & 1u;
  }
  // The layer of a one-layer mask: the highest set bit (bit 31 counts as layer 31). -1 for an
  // empty mask.
  static int GetSingleLayer(engine::LayerMask mask);
};

}  // namespace corvane::Common::Runtime
