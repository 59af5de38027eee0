/*
 * Checks list, random-number and vector helpers on small constant inputs. Helpers with one right
 * answer are compared with exact values, while random picks are drawn hundreds of times and judged
 * by range and coverage. The tests build their own data and share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "core/common/collection_ext.h"
#include "core/common/random_ext.h"
#include "core/common/vector_ext.h"

namespace {
using corvane::Common::Runtime::CollectionExt;
using corvane::Common::Runtime::RandomExt;
using corvane::Common::Runtime::RandomSource;
using corvane::Common::Runtime::VectorExt;
using engine::Vector3;

TEST(CollectionExt, ShiftMovesElementsAndEmptiesTheVacatedPlaces) {
  using List = std::vector<std::string>;
  struct Case {
    bool left;
    int by;
    List expected;
  };
  // The list keeps its four places whatever the count; shifting by 4 or 9 empties them all instead
  // of failing.
  const Case cases[] = {
      {true, 0, {"a", "b", "c", "d"}},   {true, 1, {"b", "c", "d", ""}},  {true, 3, {"d", "", "", ""}},
      {true, 9, {"", "", "", ""}},       {false, 1, {"", "a", "b", "c"}}, {false, 2, {"", "", "a", "b"}},
      {false, 4, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    List list{"a", "b", "c", "d"};
    // The returned reference must be the argument itself, which shows that the shift works in
    // place.
    List& result = c.left ? CollectionExt::ShiftLeft(list, c.by) : CollectionExt::ShiftRight(list, c.by);
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list, c.expected) << (c.left ? "left " : "right ") << c.by;
  }
}

TEST(CollectionExt, ShiftOfAnArrayWorksInPlaceAndRefusesNegativeCounts) {
  std::array<int, 4> a{1, 2, 3, 4};
  CollectionExt::ShiftRight(std::span<int>(a), 1);
  EXPECT_EQ(a, (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_THROW(CollectionExt::ShiftLeft(std::span<int>(a), -1), engine::ArgumentOutOfRangeException);
}

TEST(CollectionExt, GetRandomOfAnEmptyListIsTheEmptyValue) {
  // An empty list gives the element type's default value, here an empty string and below 0 for
  // int.
  EXPECT_EQ(CollectionExt::GetRandom(std::vector<std::string>{}), "");
  RandomSource random(3);
  EXPECT_EQ(CollectionExt::GetRandom(std::span<const int>(), random), 0);
}

TEST(CollectionExt, GetRandomReachesEveryElement) {
  std::vector<int> list{1, 2, 3};
  std::array<bool, 4> seen{};
  RandomSource random(11);
  for (int i = 0; i < 200; ++i) seen[static_cast<std::size_t>(CollectionExt::GetRandom(list, random))] = true;
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(CollectionExt, ShuffleWithASeedIsARepeatablePermutation) {
  std::array<int, 20> a{}, b{};
  std::iota(a.begin(), a.end(), 0);
  b = a;
  CollectionExt::Shuffle(std::span<int>(a), 42);
  CollectionExt::Shuffle(std::span<int>(b), 42);
  EXPECT_EQ(a, b);
  // Sorting a copy back to 0..19 proves that no element was lost or doubled.
  std::array<int, 20> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::array<int, 20> identity{};
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sorted, identity);
  // Without this check a shuffle that moves nothing would pass.
  EXPECT_NE(a, identity);
}

TEST(RandomExt, RangesAndBooleans) {
  RandomSource random(5);
  int trues = 0;
  for (int i = 0; i < 1000; ++i) {
    float f = RandomExt::NextFloat(random, -2, 3);
    EXPECT_GE(f, -2);
    EXPECT_LT(f, 3);
    trues += RandomExt::NextBool(random) ? 1 : 0;
  }
  // For 1000 fair draws the standard deviation is about 16, so 400 to 600 leaves roughly six
  // deviations on each side.
  EXPECT_GT(trues, 400);
  EXPECT_LT(trues, 600);
}

TEST(VectorExt, ApproximatelyIsStrictPerComponent) {
  // The difference must be below the tolerance, not equal to it: 0 < 0 fails here, and 0.5 < 0.5
  // fails in the last case.
  EXPECT_FALSE(VectorExt::Approximately({1, 2, 3}, {1, 2, 3}, 0));
  EXPECT_TRUE(VectorExt::Approximately({1, 2, 3}, {1.05f, 2, 3}, 0.1f));
  EXPECT_FALSE(VectorExt::Approximately({1, 2, 3}, {1, 2, 3.5f}, 0.5f));
}

TEST(VectorExt, ConversionsAndText) {
  EXPECT_EQ(VectorExt::ToInt({1.9f, -1.9f, 0.5f}), (engine::Vector3Int{1, -1, 0}));
  // 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit.
  EXPECT_EQ(VectorExt::ToString({1, -2.5f, 0.125f}, 2), "1.00 -2.50 0.12");
  EXPECT_EQ(VectorExt::ToString({1, 2, 3}, 0), "1 2 3");
  Vector3 v{-2, 0.5f, 3};
  VectorExt::Clamp1(v);
  EXPECT_EQ(v, (Vector3{-1, 0.5f, 1}));
  VectorExt::Abs(v);
  EXPECT_EQ(v, (Vector3{1, 0.5f, 1}));
  EXPECT_EQ(VectorExt::ToVector3({1, 2}, 3), (Vector3{1, 2, 3}));
}

TEST(VectorExt, IntegerRangeIncludesBothEnds) {
  RandomSource random(9);
  bool low = false, high = false;
  for (int i = 0; i < 500; ++i) {
    int v = VectorExt::GetRandom(engine::Vector2Int{2, 4}, random);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 4);
    low = low || v == 2;
    high = high || v == 4;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(VectorExt::GetRandom(engine::Vector2Int{7, 7}, random), 7);
}

TEST(VectorExt, ParabolaIsTheQuadraticBezierClampedOrNot) {
  Vector3 s{0, 0, 0}, h{1, 2, 0}, e{2, 0, 0};
  EXPECT_EQ(VectorExt::Parabola(s, h, e, 0.5f), (Vector3{1, 1, 0}));
  EXPECT_EQ(VectorExt::Parabola(s, h, e, 2), e);
  // At t = 2 the weights of s, h and e are 1, -4 and 4, giving x = -4 + 8 = 4 and y = -8. The
  // clamped form stops at t = 1, which is e.
  EXPECT_EQ(VectorExt::ParabolaUclamped(s, h, e, 2), (Vector3{4, -8, 0}));
}

}  // namespace
