// The numbers of pooled tweens (TweenPool): each has one of its own for good, its block in the
// upper bits and its place in the block in the lower ones, which the engines keep where a
// pointer would not fit. Under the same number the pool keeps the index of a hot tween's entry
// in its engine's arrays (hot_tween.h), in a dense array per block, so that an engine moving an
// entry rewrites the index without touching the tween. Apart from the pool so that ITween
// reads it without the complete Tween.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane::Tweening::Runtime {

struct PoolNumbers {
  static constexpr int PLACE_BITS = 14;
  static constexpr std::size_t MAX_BLOCKS = 4096;  // about 44 million tweens
  static std::uint32_t BlockOf(std::uint32_t number) { return number >> PLACE_BITS; }
  static std::uint32_t PlaceOf(std::uint32_t number) { return number & ((std::uint32_t{1} << PLACE_BITS) - 1); }
  static std::int32_t& HotEntryOf(std::uint32_t number) { return hotEntries[BlockOf(number)][PlaceOf(number)]; }
  // Of the blocks made so far (TweenPool::Reserve); a fixed array, so it never moves.
  static std::int32_t* hotEntries[MAX_BLOCKS];
};

}  // namespace corvane::Tweening::Runtime
