// StringToHash of a 36-character GUID text: the lookup key of every data model member.
#include <benchmark/benchmark.h>

#include "core/common/guid_field.h"
#include "tests/testing/alloc_counter.h"

namespace {

void BM_StringToHashGuid(benchmark::State& state) {
  const std::string guid = corvane::Common::Runtime::GUIDField::NewGUID();
  testing_support::AllocationCounter counter;
  for (auto _ : state) benchmark::DoNotOptimize(corvane::Common::Runtime::GUIDField::StringToHash(guid));
  state.counters["allocs/hash"] = benchmark::Counter(static_cast<double>(counter.Count()) / state.iterations());
}
BENCHMARK(BM_StringToHashGuid);

}  // namespace
