// What a runner does by itself when its object is enabled or disabled, and on Run().
#pragma once

#include <cstdint>

namespace corvane::Tweening::Runtime {

// Flags, run in the order Stop, Reset, Play.
enum class AutoBehaviour : std::int32_t { None = 0, Stop = 1, Reset = 2, Play = 4 };
constexpr AutoBehaviour operator|(AutoBehaviour a, AutoBehaviour b) {
  return static_cast<AutoBehaviour>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(AutoBehaviour set, AutoBehaviour flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

using OnEnableBehaviour = AutoBehaviour;
using OnDisableBehaviour = AutoBehaviour;
using OnRunBehaviour = AutoBehaviour;

}  // namespace corvane::Tweening::Runtime
