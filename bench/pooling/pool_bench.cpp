// Getting and releasing a warm pooled element: a component pool of items with one child each.
#include <benchmark/benchmark.h>

#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "pooling/component_pool.h"
#include "pooling/pool_element_behaviour.h"
#include "tests/testing/alloc_counter.h"

namespace {

class BenchItem : public corvane::Pooling::Runtime::PoolElementBehaviour {
 public:
  int gets = 0;
  void OnGetInPool() override { ++gets; }
};
ENGINE_REGISTER_TYPE(BenchItem, "BenchItem");

void BM_PoolGetRelease(benchmark::State& state) {
  engine::Driver driver;
  driver.Start();
  auto* source = engine::GameObject::Create("Item");
  auto* item = source->AddComponent<BenchItem>();
  engine::GameObject::Create("visual", source);
  corvane::Pooling::Runtime::ComponentPool<BenchItem> pool(item);
  for (int i = 0; i < 3; ++i) {
    pool.Release(pool.Get());
    driver.Step();
  }
  std::size_t allocations = 0;
  int n = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    BenchItem* e = pool.Get();
    pool.Release(e);
    allocations += counter.Count();
    // Let the frame loop drop the queued joins now and then, as play does.
    if (++n % 1024 == 0) driver.Step();
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_PoolGetRelease);

}  // namespace
