#include "tweening/tween_pool.h"

#include <vector>

#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {
namespace {
struct PoolState {
  std::vector<Tween*> slabs;
  std::vector<Tween*> free;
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
    s.slabs.push_back(slab);
    s.count += SLAB_SIZE;
    s.free.reserve(s.count);
    for (std::size_t i = SLAB_SIZE; i-- > 0;) s.free.push_back(slab + i);
  }
}

Tween* TweenPool::Get() {
  PoolState& s = State();
  if (s.free.empty()) Reserve(s.count + SLAB_SIZE);
  Tween* t = s.free.back();
  s.free.pop_back();
  return t;
}

void TweenPool::Return(Tween* tween) { State().free.push_back(tween); }

std::size_t TweenPool::CountAll() { return State().count; }
std::size_t TweenPool::CountInactive() { return State().free.size(); }

}  // namespace corvane::Tweening::Runtime
