/*
 * Provides vector comparison, conversion, random picks and arcs. The random overloads without a
 * source fall back on the one Random() creates on first use, and Parabola clamps t before it hands
 * over to ParabolaUclamped.
 */
#include "core/common/vector_ext.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include <fmt/format.h>

#include "engine/statics.h"

namespace corvane::Common::Runtime {
namespace {
struct Source {
  std::unique_ptr<RandomSource> random;
};
}  // namespace

RandomSource& VectorExt::Random() {
  // The source lives in engine-held static state and is seeded from the engine's global generator
  // when first needed.
  auto& random = engine::StaticState<Source>().random;
  if (!random) random = std::make_unique<RandomSource>();
  return *random;
}

bool VectorExt::Approximately(const engine::Vector3& a, const engine::Vector3& b, float tolerance) {
  // A NaN component makes its comparison false, so such vectors never match. A tolerance of zero
  // matches nothing, not even equal vectors.
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance && std::fabs(a.z - b.z) < tolerance;
}

engine::Vector3& VectorExt::Clamp(engine::Vector3& v, float min, float max) {
  for (int i = 0; i < 3; ++i) v[i] = engine::Mathf::Clamp(v[i], min, max);
  return v;
}

engine::Vector3 VectorExt::AbsNoRef(const engine::Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

engine::Vector3Int VectorExt::ToInt(const engine::Vector3& v) {
  // Each component must fit an int once truncated, as the cast is undefined otherwise.
  return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z)};
}

std::string VectorExt::ToString(const engine::Vector3& v, int digits) {
  if (digits < 0) digits = 0;
  // The inner braces take digits as the precision: (1, 2.5, 3) with 1 gives "1.0 2.5 3.0".
  return fmt::format("{:.{}f} {:.{}f} {:.{}f}", v.x, digits, v.y, digits, v.z, digits);
}

float VectorExt::GetRandom(const engine::Vector2& range) { return GetRandom(range, Random()); }
float VectorExt::GetRandom(const engine::Vector2& range, RandomSource& random) {
  return static_cast<float>(range.x + random.NextDouble() * (static_cast<double>(range.y) - range.x));
}

int VectorExt::GetRandom(const engine::Vector2Int& range) { return GetRandom(range, Random()); }
int VectorExt::GetRandom(const engine::Vector2Int& range, RandomSource& random) {
  // An equal or reversed range returns range.x without drawing, so the source does not advance.
  if (range.y <= range.x) return range.x;
  // The + 1 brings in the upper end: for 1 to 3 the count is 3, and a draw of 0.9 gives 1 + 2 = 3.
  // The sum is done in 64 bits so that a wide range cannot overflow.
  auto count = static_cast<std::int64_t>(range.y) - range.x + 1;
  return static_cast<int>(range.x + static_cast<std::int64_t>(random.NextDouble() * static_cast<double>(count)));
}

engine::Vector3 VectorExt::Parabola(const engine::Vector3& start, const engine::Vector3& highest,
                                    const engine::Vector3& end, float t) {
  return ParabolaUclamped(start, highest, end, engine::Mathf::Clamp01(t));
}

engine::Vector3 VectorExt::ParabolaUclamped(const engine::Vector3& start, const engine::Vector3& highest,
                                            const engine::Vector3& end, float t) {
  float u = 1.0f - t;
  // The weights add up to 1. The curve is pulled toward highest without reaching it: heights 0, 4
  // and 0 give 2 at t = 0.5.
  return start * (u * u) + highest * (2.0f * u * t) + end * (t * t);
}

}  // namespace corvane::Common::Runtime
