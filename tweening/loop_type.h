// How a tween goes on when a cycle ends.
#pragma once

#include <cstdint>

namespace corvane::Tweening::Runtime {

enum class LoopType : std::int32_t {
  None = 0,      // the tween ends with its first cycle
  PingPong = 1,  // each further cycle runs in the other direction
  Repeat = 2,    // each further cycle starts again from the beginning
};

}  // namespace corvane::Tweening::Runtime
