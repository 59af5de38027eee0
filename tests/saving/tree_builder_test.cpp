#include "saving/binder/tree_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "saving/adaptable_save.h"
#include "saving/binary_serializer.h"
#include "tests/saving/test_records.h"
#include "tests/testing/alloc_counter.h"

namespace {
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::BinarySerializer;
using saving_tests::Array;
using saving_tests::Value;

Value Shelves(int count) {
  Array<AdaptableSave::Entry> entries;
  for (int i = 0; i < count; ++i) {
    saving_tests::ShelfSave s;
    s.itemsGuids = {"0f8fad5b-d9cb-469f-a165-708677289501", "0f8fad5b-d9cb-469f-a165-708677289502"};
    s.counts = {i, i + 1};
    s.weights = {0.5};
    s.cells = {{i, 1}};
    s.position = {1, 2, static_cast<float>(i)};
    s.extra = i % 2 ? Value() : Value::Of(std::string("a string longer than a short one"));
    entries.emplace_back("shelf_" + std::to_string(i), Value::Of(s));
  }
  return Value::Of(std::move(entries));
}

// Allocations of a save of count entries into a buffer that already has room.
std::size_t AllocationsToSave(int count) {
  Value graph = Shelves(count);
  BinarySerializer serializer;
  std::vector<std::uint8_t> out = serializer.Serialize(graph);  // also warms the registry
  out.clear();
  testing_support::AllocationCounter counter;
  serializer.Serialize(graph, out);
  return counter.Count();
}

// The graph is written as it is walked: objects, strings, surrogates and layouts cost no
// allocation each, so twice the entries cost only a doubling of the writer's tables.
TEST(TreeBuilderTest, SavingAllocatesNothingPerObject) {
  std::size_t once = AllocationsToSave(1000);
  std::size_t twice = AllocationsToSave(2000);
  EXPECT_LE(twice, once + 4) << once << " allocations for 1,000 entries, " << twice << " for 2,000";
}

struct NotSaved {
  int x = 0;
};

// An object of a class that is not registered is met halfway through the graph: the save
// fails and the buffer keeps only what it held before.
TEST(TreeBuilderTest, AGraphThatCannotBeSavedLeavesTheBufferAsItWas) {
  Array<Value> values{Value::Of(std::string("kept")), Value::Of(std::int32_t{1}), Value::Of(NotSaved{})};
  std::vector<std::uint8_t> out{1, 2, 3};
  EXPECT_THROW(BinarySerializer().Serialize(Value::Of(values), out), engine::InvalidOperationException);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
