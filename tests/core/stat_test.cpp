/*
 * Checks how a Stat turns a base value and a list of modifiers into one final value, and when it
 * tells its listeners of a change. Modifiers are applied by ascending order, and neighbouring
 * percentage additions are summed before they multiply. A table of cases covers the arithmetic and
 * rounding, while a fixture with a listener records each value announced as modifiers come and go.
 * The listener hears about modifier changes but not about writes to the base value.
 */
#include "core/stats/stat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
using corvane::Common::Runtime::Stat;
using corvane::Common::Runtime::StatModifier;
using Type = StatModifier::Type;

// Without an order the modifier takes the default of its kind: 100 for Flat, 200 for PercentAdd,
// 300 for PercentMult.
std::shared_ptr<StatModifier> Mod(float value, Type type) { return std::make_shared<StatModifier>(value, type); }
std::shared_ptr<StatModifier> Mod(float value, Type type, int order) {
  return std::make_shared<StatModifier>(value, type, order);
}

TEST(Stat, FinalValues) {
  struct Case {
    const char* name;
    float base;
    std::vector<std::shared_ptr<StatModifier>> mods;
    float expected;
  };
  // First case: 10 + 5 = 15, times 1 + 0.1 + 0.2 = 19.5, times 1.5 = 29.25. Second case: 10 x 1.1
  // = 11, plus 5 = 16, times 1.2 = 19.2; summing both percentages at once would give a different
  // result.
  const Case cases[] = {
      {"default orders: flat, summed percentages, multiplier",
       10,
       {Mod(0.5f, Type::PercentMult), Mod(0.1f, Type::PercentAdd), Mod(5, Type::Flat), Mod(0.2f, Type::PercentAdd)},
       29.25f},
      {"a flat modifier between two percentage additions splits them",
       10,
       {Mod(0.1f, Type::PercentAdd, 200), Mod(5, Type::Flat, 250), Mod(0.2f, Type::PercentAdd, 300)},
       19.2f},
      {"rounded to four decimals", 1, {Mod(1.0f / 3.0f, Type::PercentMult)}, 1.3333f},
      {"an unknown kind between percentage additions only splits them",
       10,
       {Mod(0.5f, Type::PercentAdd, 200), Mod(99, static_cast<Type>(150), 210), Mod(0.5f, Type::PercentAdd, 220)},
       22.5f},  // 10 x 1.5 x 1.5, not 10 x 2
      {"an unknown kind alone changes nothing", 10, {Mod(99, static_cast<Type>(400))}, 10},
      {"no modifiers", 7.25f, {}, 7.25f},
      {"rounding ties go to even", 0.03125f, {}, 0.0312f},  // 312.5 ten-thousandths, exact in binary
      {"rounding ties go to even, upwards", 0.09375f, {}, 0.0938f},
  };
  for (const Case& c : cases) {
    Stat stat(c.base, std::span<const std::shared_ptr<StatModifier>>(c.mods));
    // The comparison is exact, so the rounded result must be the very same float as the literal.
    EXPECT_EQ(stat.Value(), c.expected) << c.name;
  }
}

TEST(Stat, SortsTheModifiersInPlaceByOrder) {
  Stat stat(1, {Mod(1, Type::PercentMult), Mod(1, Type::Flat), Mod(1, Type::PercentAdd, 150)});
  // The result is dropped; the call makes sure the stat has been evaluated before the list's order
  // is read.
  stat.Value();
  std::vector<int> orders;
  for (auto& m : stat.StatModifiers()) orders.push_back(m->order);
  EXPECT_EQ(orders, (std::vector<int>{100, 150, 300}));
}

class StatNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    stat.onValueChanged += [this](float v) { heard.push_back(v); };
  }
  Stat stat{10};
  std::vector<float> heard;
};

TEST_F(StatNotifications, ModifierChangesNotifyWithTheNewValue) {
  // Held by reference: the result must outlive the temporary argument.
  const auto& flat = stat.AddModifier(Mod(5, Type::Flat));
  stat.AddModifier(Mod(1, Type::PercentMult));
  EXPECT_EQ(flat->value, 5);
  EXPECT_TRUE(stat.RemoveModifier(flat));
  EXPECT_TRUE(stat.RemoveAllModifiers());
  // 10 + 5 = 15; doubled by the 100% multiplier, 30; without the flat modifier 10 x 2 = 20; with
  // none left, the base of 10.
  EXPECT_EQ(heard, (std::vector<float>{15, 30, 20, 10}));
}

TEST_F(StatNotifications, RemovingWhatIsNotThereReturnsFalseSilently) {
  // Modifiers are matched by identity, so a new one with the same numbers is not found.
  EXPECT_FALSE(stat.RemoveModifier(Mod(5, Type::Flat)));  // equal values, another modifier
  EXPECT_FALSE(stat.RemoveAllModifiers());
  EXPECT_FALSE(stat.RemoveAllModifiersFromSource(this));
  EXPECT_TRUE(heard.empty());
}

TEST_F(StatNotifications, RemovingBySourceTakesAllOfThatSourceAndNotifiesOnce) {
  int upgrade = 0, other = 0;
  stat.AddModifier(std::make_shared<StatModifier>(1, Type::Flat, &upgrade));
  stat.AddModifier(std::make_shared<StatModifier>(2, Type::Flat, &other));
  stat.AddModifier(std::make_shared<StatModifier>(4, Type::Flat, &upgrade));
  heard.clear();
  EXPECT_TRUE(stat.RemoveAllModifiersFromSource(&upgrade));
  // The sum was 10 + 1 + 2 + 4 = 17. Taking out 1 and 4 gives 12, announced once, with no
  // intermediate value in between.
  EXPECT_EQ(heard, (std::vector<float>{12}));
  ASSERT_EQ(stat.StatModifiers().size(), 1u);
  EXPECT_EQ(stat.StatModifiers()[0]->source, &other);
}

TEST_F(StatNotifications, WritingTheBaseValueNotifiesNobodyButIsReadNext) {
  stat.AddModifier(Mod(1, Type::Flat));
  heard.clear();
  stat.baseValue = 20;
  EXPECT_TRUE(heard.empty());
  // The new base must enter the next read: 20 + 1 = 21, not the 11 announced earlier.
  EXPECT_EQ(stat.Value(), 21);
  EXPECT_EQ(static_cast<float>(stat), 21);
}

TEST(StatModifier, ConstructorsDefaultTheOrderToTheKind) {
  int source = 0;
  StatModifier a(1, Type::PercentAdd);
  // An int as third argument is the order, while a pointer, as in the next line, is the source and
  // leaves the order at its default.
  StatModifier b(1, Type::PercentMult, 7);
  StatModifier c(1, Type::Flat, &source);
  EXPECT_EQ(a.order, 200);
  EXPECT_EQ(a.source, nullptr);
  EXPECT_EQ(b.order, 7);
  EXPECT_EQ(c.order, 100);
  EXPECT_EQ(c.source, &source);
}

}  // namespace
