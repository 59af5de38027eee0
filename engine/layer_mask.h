// A set of the 32 object layers as bits: layer n is bit n. Authored as an integer.
#pragma once

#include "engine/fields.h"

namespace engine {

struct LayerMask {
  int value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(int bits) : value(bits) {}
  static constexpr LayerMask Of(int layer) { return LayerMask(static_cast<int>(1u << (layer & 31))); }
  constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldTraits<LayerMask> {
  static void Load(LayerMask& v, const Json& j, LoadContext& ctx);
  static void Copy(LayerMask& dst, const LayerMask& src, CopyContext&) { dst = src; }
  static Json Show(const LayerMask& v);
};

}  // namespace engine
