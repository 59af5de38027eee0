// The pool of tweens: storage in fixed slabs that is never freed, so references into it stay
// valid (and read empty by generation) after a tween is released. The most recently
// released tween is reused first: its lists still have their capacity.
#pragma once

#include <cstddef>

namespace corvane::Tweening::Runtime {

class Tween;

class TweenPool {
 public:
  static constexpr std::size_t SLAB_SIZE = 256;

  // A released tween, ready for Setup.
  static Tween* Get();
  static void Return(Tween* tween);
  // Makes sure at least count tweens exist (in use or free).
  static void Reserve(std::size_t count);
  static std::size_t CountAll();
  static std::size_t CountInactive();
};

}  // namespace corvane::Tweening::Runtime
