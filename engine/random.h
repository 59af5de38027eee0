// The one global, seedable random generator (xorshift128).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // min to max - 1; min when max <= min.
  static int Range(int min, int max);
  // min to max inclusive.
  static float Range(float min, float max);
  // 0 to 1 inclusive.
  static float Value();
  static std::uint32_t NextUInt();
};

}  // namespace engine
