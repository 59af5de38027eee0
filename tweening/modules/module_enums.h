// Settings shared by the transform modules.
#pragma once

#include <cstdint>

namespace corvane::Tweening::Runtime {

// Constrained axes: a module leaves a set axis at its current value.
enum class Axis : std::uint8_t { None = 0, X = 1, Y = 2, Z = 4 };
constexpr Axis operator|(Axis a, Axis b) {
  return static_cast<Axis>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAxis(Axis set, Axis axis) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) != 0;
}

// What a position or rotation module moves.
enum class TranslationTarget : std::int32_t { Transform = 0, Rigidbody = 1 };

// The space of a transform value: the world, or relative to the parent.
enum class Space : std::int32_t { World = 0, Self = 1 };

}  // namespace corvane::Tweening::Runtime
