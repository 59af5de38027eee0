/*
 * Derives integers and doubles from one Mersenne Twister, whose state each draw advances, so the
 * order of calls shapes the results.
 */
#include "core/common/random_source.h"

#include "engine/random.h"

namespace corvane::Common::Runtime {

RandomSource::RandomSource() : _engine(engine::Random::NextUInt()) {}
RandomSource::RandomSource(int seed) : _engine(static_cast<std::uint32_t>(seed)) {}

int RandomSource::Next() {
  for (;;) {
    std::uint32_t v = _engine() >> 1;
    if (v != 0x7fffffffu) return static_cast<int>(v);
  }
}

int RandomSource::Next(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can exceed the int range.
  auto range = static_cast<std::int64_t>(max) - min;
  return static_cast<int>(min + static_cast<std::int64_t>(NextDouble() * static_cast<double>(range)));
}

double RandomSource::NextDouble() {
  // Joins 27 and 26 bits into a 53-bit integer, which a double holds exactly.
  std::uint64_t a = _engine() >> 5, b = _engine() >> 6;
  return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) / 9007199254740992.0;
}

}  // namespace corvane::Common::Runtime
