/*
 * Warms up a component pool, then counts allocations over twenty more rounds of getting and
 * releasing eight elements with a driver step after each.
 */
#include <gtest/gtest.h>

#include "pooling/component_pool.h"
#include "tests/pooling/pool_testing.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {

class PoolAllocTest : public testing_support::DriverTest {};

TEST_F(PoolAllocTest, GettingAndReleasingWarmElementsAllocatesNothing) {
  auto* source = engine::GameObject::Create("Item");
  source->AddComponent<pool_testing::PooledThing>();
  // A second pooled element on a child object, so the rounds also cover nested elements.
  engine::GameObject::Create("part", source)->AddComponent<pool_testing::PooledThing>();
  corvane::Pooling::Runtime::ComponentPool<pool_testing::PooledThing> pool(source->GetComponent<pool_testing::PooledThing>());
  std::vector<pool_testing::PooledThing*> items;
  // Keeps the test's own vector from growing; clear leaves this capacity in place.
  items.reserve(8);
  auto cycle = [&] {
    for (int i = 0; i < 8; ++i) items.push_back(pool.Get());
    for (auto* item : items) pool.Release(item);
    items.clear();
  };
  // Creation and first-time growth happen here, before counting starts.
  for (int i = 0; i < 3; ++i) {
    cycle();
    Step();
  }
  testing_support::AllocationCounter allocations;
  for (int i = 0; i < 20; ++i) {
    cycle();
    Step();
  }
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(pool.CountAll(), 8);
}

}  // namespace
