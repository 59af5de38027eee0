#include "tweening/tween_pool.h"

#include <vector>

#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {
namespace {
struct PoolState {
  std::vector<Tween*> slabs;
  std::vector<Tween*> free;  // the first freeCount are free; as long as there are tweens
  std::size_t freeCount = 0;
  std::size_t count = 0;
};

// Never destroyed: tweens may be referenced until the process ends.
PoolState& State() {
  static PoolState* state = new PoolState();
  return *state;
}
}  // namespace

void TweenPool::Reserve(std::size_t count) {
  PoolState& s = State();
  while (s.count < count) {
    Tween* slab = new Tween[SLAB_SIZE];
    auto* cold = new Tween::Cold[SLAB_SIZE];
    for (std::size_t i = 0; i < SLAB_SIZE; ++i) slab[i]._cold = &cold[i];
    s.slabs.push_back(slab);
    s.count += SLAB_SIZE;
    s.free.resize(s.count);
    for (std::size_t i = SLAB_SIZE; i-- > 0;) s.free[s.freeCount++] = slab + i;
  }
}

Tween* TweenPool::Get() {
  PoolState& s = State();
  if (s.freeCount == 0) Reserve(s.count + SLAB_SIZE);
  return s.free[--s.freeCount];
}

void TweenPool::Return(Tween* tween) {
  PoolState& s = State();
  s.free[s.freeCount++] = tween;
}

std::size_t TweenPool::CountAll() { return State().count; }
std::size_t TweenPool::CountInactive() { return State().freeCount; }

}  // namespace corvane::Tweening::Runtime
