#include "engine/random.h"

#include <random>

#include "engine/statics.h"

namespace engine {
namespace {
struct State {
  std::uint32_t x, y, z, w;
};
State g_state;
std::mt19937_64 g_identities;

void Seed(std::uint32_t seed) {
  // Same scheme as a 32-bit MT seeding: spread the seed over the four words.
  g_state.x = seed;
  g_state.y = g_state.x * 1812433253u + 1u;
  g_state.z = g_state.y * 1812433253u + 1u;
  g_state.w = g_state.z * 1812433253u + 1u;
}

void SeedIdentitiesFromEntropy() {
  std::random_device entropy;
  std::seed_seq seq{entropy(), entropy(), entropy(), entropy()};
  g_identities.seed(seq);
}

const bool g_registered = [] {
  Seed(0x5eed);
  SeedIdentitiesFromEntropy();
  Statics::OnReset([] {
    Seed(0x5eed);
    SeedIdentitiesFromEntropy();
  });
  return true;
}();
}  // namespace

void Random::InitState(std::uint32_t seed) {
  Seed(seed);
  // A seed sequence of its own, so the identity stream is not the game's stream shifted.
  std::seed_seq seq{seed, 0x1de7u};
  g_identities.seed(seq);
}

std::uint64_t Random::NextIdentityBits() { return g_identities(); }

std::uint32_t Random::NextUInt() {
  std::uint32_t t = g_state.x ^ (g_state.x << 11);
  g_state.x = g_state.y;
  g_state.y = g_state.z;
  g_state.z = g_state.w;
  g_state.w = g_state.w ^ (g_state.w >> 19) ^ t ^ (t >> 8);
  return g_state.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
