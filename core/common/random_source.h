// A random number source of its own state, for the helpers that keep or take one (the engine's
// global generator serves everything else). Seeded: the same seed gives the same sequence.
#pragma once

#include <cstdint>
#include <random>

namespace corvane::Common::Runtime {

class RandomSource {
 public:
  RandomSource();  // seeded from the engine's global generator
  explicit RandomSource(int seed);

  // 0 to 2147483646.
  int Next();
  // min to max - 1; min when max <= min.
  int Next(int min, int max);
  // 0 (inclusive) to 1 (exclusive).
  double NextDouble();

 private:
  std::mt19937 _engine;
};

}  // namespace corvane::Common::Runtime
