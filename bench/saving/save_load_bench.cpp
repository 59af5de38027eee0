// Save and load of a level-sized state: 1,000 entries, each a record with lists, a nested
// value and vectors. Reports throughput (bytes/s), the stream size and heap allocations per
// operation (divide by 1,000 for allocations per entry).
#include <benchmark/benchmark.h>

#include "saving/adaptable_save.h"
#include "saving/adaptable_class.h"
#include "saving/binary_serializer.h"
#include "saving/format/stream_reader.h"
#include "tests/testing/alloc_counter.h"

namespace {
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;

struct LevelRecord : corvane::Saving::Runtime::AdaptableClass {
  std::vector<std::string> itemsGuids;
  std::vector<std::int32_t> counts;
  engine::Vector3 position;
  std::int32_t progress = 0;
  bool isOpened = false;
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("itemsGuids", &LevelRecord::itemsGuids);
    f.Add("counts", &LevelRecord::counts);
    f.Add("position", &LevelRecord::position);
    f.Add("progress", &LevelRecord::progress).AdaptedValue(0);
    f.Add("isOpened", &LevelRecord::isOpened);
  }
};
SAVING_REGISTER_CLASS(LevelRecord, "Shopfloor.Bench.LevelRecord", "Shopfloor.Bench, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");

// Builds the same state on each call, so the save, load and read benchmarks work on equal data.
// Entry 3, for example, is keyed "object_3" and holds counts {3, 4, 5, 6}, position (1.5, 1, -2),
// progress 30 and isOpened false.
Value LevelState() {
  Array<AdaptableSave::Entry> entries;
  for (int i = 0; i < 1000; ++i) {
    LevelRecord r;
    // The 35-character prefix plus one digit gives 36 characters, the length of a GUID's text.
    // This holds only while k stays below 10. Every record carries the same six strings.
    for (int k = 0; k < 6; ++k) r.itemsGuids.push_back("0f8fad5b-d9cb-469f-a165-70867728950" + std::to_string(k));
    r.counts = {i, i + 1, i + 2, i + 3};
    r.position = {i * 0.5f, 1.0f, -2.0f};
    r.progress = i * 10;
    r.isOpened = i % 2 == 0;
    // Moving r out is fine because each pass of the loop declares a fresh record.
    entries.emplace_back("object_" + std::to_string(i), Value::Of(std::move(r)));
  }
  return Value::Of(std::move(entries));
}

void BM_SaveLevel(benchmark::State& state) {
  BinarySerializer serializer;
  Value level = LevelState();
  std::vector<std::uint8_t> out;
  std::size_t allocations = 0;
  for (auto _ : state) {
    // clear() empties the vector but keeps its capacity, so later iterations can reuse the storage
    // grown by the first.
    out.clear();
    testing_support::AllocationCounter counter;
    serializer.Serialize(level, out);
    // Assigned, not summed: the reported figure is that of the last iteration alone, so it needs
    // no division by the iteration count.
    allocations = counter.Count();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SaveLevel)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
  BinarySerializer serializer;
  // Serialized once before the loop, so neither building the state nor saving it counts towards
  // the load time.
  std::vector<std::uint8_t> bytes = serializer.Serialize(LevelState());
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    Value v = serializer.Deserialize(bytes, "bench");
    // Read while v is still alive. Its destruction at the end of the loop body comes after the
    // count but still falls within the timed iteration.
    allocations = counter.Count();
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

// The reader alone: the bytes to the record tree, no objects built (the first half of a load).
void BM_ReadLevelRecords(benchmark::State& state) {
  std::vector<std::uint8_t> bytes = BinarySerializer().Serialize(LevelState());
  std::size_t allocations = 0;
  for (auto _ : state) {
    testing_support::AllocationCounter counter;
    auto tree = corvane::Saving::Runtime::Nrbf::ReadStream(bytes, "bench");
    allocations = counter.Count();
    benchmark::DoNotOptimize(tree);
  }
  // Uses the full stream size, as BM_LoadLevel does, so the two throughputs can be compared
  // directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ReadLevelRecords)->Unit(benchmark::kMillisecond);

}  // namespace
