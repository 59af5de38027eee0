// Conveniences over a random source.
#pragma once

#include "core/common/random_source.h"

namespace corvane::Common::Runtime {

class RandomExt {
 public:
  // NextDouble() * (max - min) + min.
  static float NextFloat(RandomSource& random, float min, float max) {
    return static_cast<float>(random.NextDouble() * (static_cast<double>(max) - min) + min);
  }
  // True when the next integer is at least 2^30.
  static bool NextBool(RandomSource& random) { return random.Next() > 1073741823; }
};

}  // namespace corvane::Common::Runtime
