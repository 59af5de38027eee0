// The pool of tweens: storage in fixed blocks that is never freed, so references into it stay
// valid (and read empty by generation) after a tween is released. The most recently
// released tween is reused first: its lists still have their capacity. It grows by a block of
// 2 MiB (about 10,900 tweens) at a time.
#pragma once

#include <cstddef>

namespace corvane::Tweening::Runtime {

class Tween;

class TweenPool {
 public:
  // A released tween, ready for Setup.
  static Tween* Get();
  static void Return(Tween* tween);
  // Makes sure at least count tweens exist (in use or free).
  static void Reserve(std::size_t count);
  static std::size_t CountAll();
  static std::size_t CountInactive();
};

}  // namespace corvane::Tweening::Runtime
