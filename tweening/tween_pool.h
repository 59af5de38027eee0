// The pool of tweens: storage in fixed blocks that is never freed, so references into it stay
// valid (and read empty by generation) after a tween is released. The most recently
// released tween is reused first: its lists still have their capacity. It grows by a block of
// 2 MiB (about 10,900 tweens) at a time.
#pragma once

#include <cstddef>
#include <cstdint>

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

  // Each tween has a number of its own for good: its block in the upper bits, its place in the
  // block in the lower ones. The engines keep it where a pointer would not fit.
  static constexpr int PLACE_BITS = 14;
  static Tween* At(std::uint32_t number) { return _blocks[number >> PLACE_BITS] + PlaceOf(number); }
  // The index of the hot entry of the tween with this number in its engine's arrays (the
  // tween's _hotEntry), in a dense array per block, so that an engine moving an entry rewrites
  // it without touching the tween.
  static std::int32_t& HotEntryOf(std::uint32_t number) { return _hotEntries[number >> PLACE_BITS][PlaceOf(number)]; }

 private:
  static std::uint32_t PlaceOf(std::uint32_t number) { return number & ((std::uint32_t{1} << PLACE_BITS) - 1); }
  static constexpr std::size_t MAX_BLOCKS = 4096;  // about 44 million tweens
  // The blocks made so far and their hot entries' indexes; fixed arrays, so they never move.
  static Tween* _blocks[MAX_BLOCKS];
  static std::int32_t* _hotEntries[MAX_BLOCKS];
};

}  // namespace corvane::Tweening::Runtime
