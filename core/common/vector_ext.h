// Vector helpers: tolerant comparison, clamps, absolute values, conversions, random picks in
// a range and the parabola (quadratic Bezier) used for arcs.
#pragma once

#include <string>

#include "core/common/random_source.h"
#include "engine/math.h"
#include "engine/vector2_int.h"

namespace corvane::Common::Runtime {

class VectorExt {
 public:
  // Every component differs by strictly less than tolerance.
  static bool Approximately(const engine::Vector3& a, const engine::Vector3& b, float tolerance);
  static engine::Vector3& Clamp(engine::Vector3& v, float min, float max);
  static engine::Vector3& Clamp1(engine::Vector3& v) { return Clamp(v, -1.0f, 1.0f); }
  static engine::Vector3& Abs(engine::Vector3& v) { return v = AbsNoRef(v); }
  static engine::Vector3 AbsNoRef(const engine::Vector3& v);
  // Each component truncated toward zero.
  static engine::Vector3Int ToInt(const engine::Vector3& v);
  static engine::Vector3 ToVector3(const engine::Vector2& vector, float z) { return {vector.x, vector.y, z}; }
  // "x y z", each with digits decimals.
  static std::string ToString(const engine::Vector3& v, int digits);
  // Uniform in [range.x, range.y), from the helper's own source or the given one.
  static float GetRandom(const engine::Vector2& range);
  static float GetRandom(const engine::Vector2& range, RandomSource& random);
  // Uniform in [range.x, range.y], both ends included.
  static int GetRandom(const engine::Vector2Int& range);
  static int GetRandom(const engine::Vector2Int& range, RandomSource& random);
  // The point at t (clamped to 0..1) of the quadratic Bezier from start over highest to end.
  static engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& highest,
                                  const engine::Vector3& end, float t);
  static engine::Vector3 ParabolaUclamped(const engine::Vector3& start, const engine::Vector3& highest,
                                          const engine::Vector3& end, float t);

  // The helper's own source (created once per run).
  static RandomSource& Random();
};

}  // namespace corvane::Common::Runtime
