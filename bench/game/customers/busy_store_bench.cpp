// A frame of the busy store (busy_store.h) with 50 customers. Compared with the same store
// without customers, it gives the customers' share of a frame and their cost per customer.
#include <benchmark/benchmark.h>

#include "bench/game/customers/busy_store.h"
#include "tests/testing/alloc_counter.h"

namespace {

using customers_bench::BusyStore;

void BM_BusyStoreFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  BusyStore store;
  store.Open();
  const int count = static_cast<int>(state.range(0));
  if (count > 0) store.Populate(count);
  testing_support::AllocationCounter counter;
  for (auto _ : state) store.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counter.Count()) / state.iterations());
  state.counters["customers"] = count > 0 ? static_cast<double>(store.customers->CustomersCount()) : 0;
  state.counters["served"] = count > 0 ? static_cast<double>(store.customers->ReturnedCount()) : 0;
  store.Stop();
  store.Close();
}
BENCHMARK(BM_BusyStoreFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
