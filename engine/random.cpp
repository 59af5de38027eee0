#include "engine/random.h"

#include <random>

#include "engine/statics.h"

namespace engine {
namespace {
// A fresh state (and every reset) seeds the game's generator with 0x5eed and the identity
// stream from entropy.
struct State {
  std::uint32_t x, y, z, w;
  std::mt19937_64 identities;
  State() {
    Seed(0x5eed);
    std::random_device entropy;
    std::seed_seq seq{entropy(), entropy(), entropy(), entropy()};
    identities.seed(seq);
  }
  void Seed(std::uint32_t seed) {
    // Same scheme as a 32-bit MT seeding: spread the seed over the four words.
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
  }
};
}  // namespace

void Random::InitState(std::uint32_t seed) {
  State& s = StaticState<State>();
  s.Seed(seed);
  // A seed sequence of its own, so the identity stream is not the game's stream shifted.
  std::seed_seq seq{seed, 0x1de7u};
  s.identities.seed(seq);
}

std::uint64_t Random::NextIdentityBits() { return StaticState<State>().identities(); }

std::uint32_t Random::NextUInt() {
  State& s = StaticState<State>();
  std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
