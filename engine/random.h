// The one global, seedable random generator (xorshift128), and beside it the stream that fresh
// identities (GUIDs) draw from.
//
// Decisions: identities have a stream of their own, so making an identity (every data model,
// member and save id gets one when it is created) never shifts the game's random numbers.
// Unseeded, that stream starts from the operating system's entropy, so identities made by
// different runs do not collide; InitState seeds it as well (from the same seed), so a seeded
// run makes the same identities in the same order. A reset puts the game's generator back to
// its fixed default seed and the identity stream back to entropy.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // Seeds the game's generator and the identity stream.
  static void InitState(std::uint32_t seed);
  // min to max - 1; min when max <= min.
  static int Range(int min, int max);
  // min to max inclusive.
  static float Range(float min, float max);
  // 0 to 1 inclusive.
  static float Value();
  static std::uint32_t NextUInt();
  // 64 bits of the identity stream.
  static std::uint64_t NextIdentityBits();
};

}  // namespace engine
