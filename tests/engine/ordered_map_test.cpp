/*
 * Checks the ordered containers and the random source through their public calls. The set test
 * replays lists of adds and removals and compares the final order, which pins down how freed
 * places are reused. The map test covers lookup, overwriting and refusal. The random test seeds a
 * state shared by all Range calls, so it has to seed again before it compares sequences.
 */
#include "engine/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"

namespace {

std::vector<int> Order(const engine::OrderedSet<int>& s) { return s.ToVector(); }

TEST(OrderedSetTest, AddedAfterRemovalsTakesTheMostRecentlyFreedPlace) {
  struct Case {
    const char* name;
    std::vector<int> add, remove, addAfter, expected;
  };
  // In "last freed first", removing 1 and then 3 frees places 0 and 2. 5 takes place 2, the latest
  // freed, and 6 takes place 0, which gives {6, 2, 5, 4}.
  const Case cases[] = {
      {"insertion order", {1, 2, 3}, {}, {}, {1, 2, 3}},
      {"one removal reused", {1, 2, 3}, {2}, {4}, {1, 4, 3}},
      {"last freed first", {1, 2, 3, 4}, {1, 3}, {5, 6}, {6, 2, 5, 4}},
      {"more adds than holes append", {1, 2}, {1}, {3, 4}, {3, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::OrderedSet<int> s;
    for (int v : c.add) s.Add(v);
    for (int v : c.remove) EXPECT_TRUE(s.Remove(v));
    for (int v : c.addAfter) s.Add(v);
    EXPECT_EQ(Order(s), c.expected);
  }
}

TEST(OrderedMapTest, KeysFindValuesThroughGrowthAndDuplicatesAreRefused) {
  engine::OrderedMap<std::string, int> m;
  for (int i = 0; i < 100; ++i) m.Add("k" + std::to_string(i), i);
  EXPECT_EQ(m.At("k57"), 57);
  EXPECT_THROW(m.Add("k1", 0), engine::ArgumentException);
  EXPECT_THROW(m.At("none"), engine::KeyNotFoundException);
  // Set on an existing key returns false and still replaces the value, whereas Add throws.
  EXPECT_FALSE(m.Set("k1", 10));
  EXPECT_EQ(m.At("k1"), 10);
  EXPECT_EQ(m.Count(), 100u);
}

TEST(RandomTest, RangesFollowTheirBounds) {
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // An upper bound below the lower one yields the lower bound rather than an error.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // The integer range excludes its upper bound, so the draws are 0, 1 or 2, and 0 must turn up
    // among them.
    sawMin |= v == 0;
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  engine::Random::InitState(42);
  int first = engine::Random::Range(0, 1000);
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::Range(0, 1000), first);
}

}  // namespace
