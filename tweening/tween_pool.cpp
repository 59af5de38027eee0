#include "tweening/tween_pool.h"

#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {
namespace {
// Tweens come in blocks of 2 MiB aligned to their size, which the kernel is asked to back
// with one huge page where it can: a step over tens of thousands of tweens, whose cycles end
// in any order, then misses the address translation cache once per block instead of once per
// 4 KiB. The cold parts (Tween::Cold) are read rarely and come in a plain array per block, and
// so do the indexes of the tweens' hot entries (PoolNumbers::HotEntryOf).
constexpr std::size_t BLOCK_BYTES = std::size_t{2} << 20;
constexpr std::size_t BLOCK_TWEENS = BLOCK_BYTES / sizeof(Tween);

static_assert(BLOCK_TWEENS <= std::size_t{1} << PoolNumbers::PLACE_BITS, "a tween's place fits its bits");

struct PoolState {
  std::size_t blocks = 0;
  std::vector<Tween*> free;  // the first freeCount are free; as long as there are tweens
  std::size_t freeCount = 0;
  std::size_t count = 0;
};

// Never destroyed: tweens may be referenced until the process ends.
PoolState& State() {
  static PoolState* state = new PoolState();
  return *state;
}

void* AllocateBlock() {
  void* block = std::aligned_alloc(BLOCK_BYTES, BLOCK_BYTES);
  if (!block) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  madvise(block, BLOCK_BYTES, MADV_HUGEPAGE);  // advice only: without huge pages it works alike
#endif
  return block;
}
}  // namespace

Tween* TweenPool::_blocks[PoolNumbers::MAX_BLOCKS] = {};
std::int32_t* PoolNumbers::hotEntries[PoolNumbers::MAX_BLOCKS] = {};

void TweenPool::Reserve(std::size_t count) {
  PoolState& s = State();
  while (s.count < count) {
    if (s.blocks == PoolNumbers::MAX_BLOCKS) throw std::bad_alloc();
    auto* block = static_cast<Tween*>(AllocateBlock());
    auto* cold = new Tween::Cold[BLOCK_TWEENS];
    auto* hotEntries = new std::int32_t[BLOCK_TWEENS]();
    for (std::size_t i = 0; i < BLOCK_TWEENS; ++i) {
      Tween* tween = ::new (static_cast<void*>(block + i)) Tween();
      tween->_cold = &cold[i];
      tween->_poolNumber = static_cast<std::uint32_t>(s.blocks << PoolNumbers::PLACE_BITS | i);
    }
    PoolNumbers::hotEntries[s.blocks] = hotEntries;
    _blocks[s.blocks++] = block;
    s.count += BLOCK_TWEENS;
    s.free.resize(s.count);
    for (std::size_t i = BLOCK_TWEENS; i-- > 0;) s.free[s.freeCount++] = block + i;
  }
}

Tween* TweenPool::Get() {
  PoolState& s = State();
  if (s.freeCount == 0) Reserve(s.count + 1);
  Tween* const tween = s.free[--s.freeCount];
  // The tween handed out next is fetched ahead: after completions in any order the free list
  // follows no order of memory, and each creation of a burst would wait on its tween's lines.
  if (s.freeCount > 0) {
    const char* next = reinterpret_cast<const char*>(s.free[s.freeCount - 1]);
    for (std::size_t line = 0; line < sizeof(Tween); line += 64) __builtin_prefetch(next + line, 1);
  }
  return tween;
}

void TweenPool::Return(Tween* tween) {
  PoolState& s = State();
  s.free[s.freeCount++] = tween;
}

std::size_t TweenPool::CountAll() { return State().count; }
std::size_t TweenPool::CountInactive() { return State().freeCount; }

}  // namespace corvane::Tweening::Runtime
