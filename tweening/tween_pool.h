// The pool of tweens: storage in fixed blocks that is never freed, so references into it stay
// valid (and read empty by generation) after a tween is released. The most recently
// released tween is reused first: its lists still have their capacity. It grows by a block of
// 2 MiB (about 10,900 tweens) at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tweening/pool_numbers.h"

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

  // The tween with a number (PoolNumbers).
  static Tween* At(std::uint32_t number) {
    return _blocks[PoolNumbers::BlockOf(number)] + PoolNumbers::PlaceOf(number);
  }

 private:
  static Tween* _blocks[PoolNumbers::MAX_BLOCKS];  // the blocks made so far; a fixed array, so it never moves
};

}  // namespace corvane::Tweening::Runtime
