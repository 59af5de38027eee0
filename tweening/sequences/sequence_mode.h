// How the members of a tween sequence run.
#pragma once

#include <cstdint>

namespace corvane::Tweening::Runtime {

enum class SequenceMode : std::int32_t {
  Sequential = 0,  // one after another
  Parallel = 1,    // side by side
};

}  // namespace corvane::Tweening::Runtime
