// Authored float curves: keyframes with in and out tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys and held constant before the first and after the
// last key. An empty curve evaluates to 0.
//
// JSON form: an array of keys in increasing time order, each [time, value] or
// [time, value, inTangent, outTangent]. A two-number key gets linear tangents (the slopes to
// its neighbours), so [[0, 0], [1, 1]] is the straight line.
#pragma once

#include <vector>

#include "engine/fields.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys must be in increasing time order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> _keys;
};

template <>
struct FieldTraits<AnimationCurve> {
  static void Load(AnimationCurve& v, const Json& j, LoadContext& ctx);
  static void Copy(AnimationCurve& dst, const AnimationCurve& src, CopyContext&) { dst = src; }
  static Json Show(const AnimationCurve& v);
};

}  // namespace engine
