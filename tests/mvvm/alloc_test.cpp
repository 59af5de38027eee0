// The hot paths of data models allocate nothing: a property write reaching a bound
// subscriber, and a member lookup by GUID hash.
#include <gtest/gtest.h>

#include "mvvm/handles/property.h"
#include "mvvm/mvvm_extensions.h"
#include "tests/mvvm/mvvm_test_support.h"
#include "tests/testing/alloc_counter.h"

namespace {
using namespace mvvm_test;

struct Counter {
  int seen = 0;
  void OnChanged(const std::int32_t&, const std::int32_t& n) { seen = n; }
};

TEST(DataModelAllocations, PropertyWritesAndHashLookupsAllocateNothing) {
  auto model = NewModel("Big");
  std::vector<std::int32_t> hashes;
  for (int i = 0; i < 1000; ++i)
    hashes.push_back(AddMember<members::IntProperty>(*model, rt::DataModelMember::GUIDField::NewGUID(), 0)->GUIDHash());
  rt::DataModelMember* found = nullptr;
  ASSERT_TRUE(rt::MVVMExtensions::TryGetMember(*model, hashes[0], found));  // builds the cache

  rt::Property<std::int32_t> handle(found);
  Counter counter;
  handle.ValueChanged().Add<&Counter::OnChanged>(&counter);

  testing_support::AllocationCounter allocations;
  for (int i = 1; i <= 100; ++i) {
    handle.SetValue(i);
    ASSERT_TRUE(rt::MVVMExtensions::TryGetMember(*model, hashes[i * 7 % 1000], found));
  }
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(counter.seen, 100);
}

}  // namespace
