// Authored colour gradients: colour keys and alpha keys, each blended linearly between
// neighbouring keys and held constant outside them. Without colour keys the colour is white,
// without alpha keys the alpha is 1.
//
// JSON form: {"colors": [[time, r, g, b], ...], "alphas": [[time, alpha], ...]}, keys in
// increasing time order.
#pragma once

#include <vector>

#include "engine/fields.h"
#include "engine/math.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha unused
  float time = 0;
  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
 public:
  Gradient() = default;
  // Keys of each list must be in increasing time order.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  Color Evaluate(float time) const;
  const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
};

template <>
struct FieldTraits<Gradient> {
  static void Load(Gradient& v, const Json& j, LoadContext& ctx);
  static void Copy(Gradient& dst, const Gradient& src, CopyContext&) { dst = src; }
  static Json Show(const Gradient& v);
};

}  // namespace engine
