/*
 * Builds, evaluates and reads or writes keyframe curves. Keys enter through the constructor, which
 * insists on strictly increasing times, so Evaluate can divide by the span between two neighbours.
 * Load checks the same order itself so that the error names the place in the content, then fills
 * in missing tangents in a second pass, because a slope also needs the key that follows.
 */
#include "engine/curve.h"
#include "engine/fields_json.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // The negated test also rejects a NaN time beside another key, which a plain <= would let
  // through.
  for (std::size_t i = 1; i < _keys.size(); ++i)
    if (!(_keys[i].time > _keys[i - 1].time))
      throw ArgumentException("AnimationCurve keys must be in increasing time order.");
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so the curve becomes one key holding valueStart. A
  // timeEnd before timeStart makes the constructor throw.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  std::size_t hi = 1;
  while (_keys[hi].time < time) ++hi;
  const Keyframe& a = _keys[hi - 1];
  const Keyframe& b = _keys[hi];
  float span = b.time - a.time;
  float t = (time - a.time) / span;
  float t2 = t * t, t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor span. Keys (0,
  // 0) and (2, 4) with tangents 2, at time 1: t = 0.5, giving 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void FieldTraits<AnimationCurve>::Load(AnimationCurve& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a curve: an array of [time, value] or [time, value, inTangent, outTangent] keys");
  std::vector<Keyframe> keys;
  std::vector<bool> linear;
  for (std::size_t i = 0; i < j.size(); ++i) {
    PathScope scope(ctx, std::to_string(i));
    const Json& k = j[i];
    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
      ctx.Fail("expected a curve key [time, value] or [time, value, inTangent, outTangent]");
    for (auto& e : k)
      if (!e.is_number()) ctx.Fail("curve key entries must be numbers");
    Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) ctx.Fail("curve key time and value must be finite");
    if (!keys.empty() && !(key.time > keys.back().time)) ctx.Fail("curve keys must be in increasing time order");
    keys.push_back(key);
    linear.push_back(k.size() == 2);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!linear[i]) continue;
    // Each side gets its own slope: in [0, 0], [1, 1], [3, 5] the middle key gets 1 in and 2 out.
    if (i > 0)
      keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    if (i + 1 < keys.size())
      keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    // An end key has one neighbour and reuses that slope on its outer side; a lone key keeps 0 for
    // both.
    if (i == 0) keys[i].inTangent = keys[i].outTangent;
    if (i + 1 == keys.size()) keys[i].outTangent = keys[i].inTangent;
  }
  v = AnimationCurve(std::move(keys));
}

Json FieldTraits<AnimationCurve>::Show(const AnimationCurve& v) {
  Json out = Json::array();
  for (auto& k : v.Keys()) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return out;
}

}  // namespace engine
