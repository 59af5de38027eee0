/*
 * Checks DynamicText, which replaces wildcards in a template with values and rebuilds one output
 * string. Definitions name the wildcards, and values are then set by definition index, either all
 * at once with SetBlocksValues or singly with SetBlockValue followed by Update. Number blocks go
 * through the shared formatter and may run smoothly to a new value as Update is given time, while
 * text blocks show the value's text form. The fixture counts the Changed notifications, so the
 * tests can tell a rebuild from an update that changed nothing visible.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "mvvm/applicators/big_numbers_formatter.h"
#include "mvvm/applicators/dynamic_text.h"
#include "mvvm/applicators/text_form.h"
#include "tests/testing/alloc_counter.h"

namespace {
using corvane::MVVM::Runtime::Boxed;
using namespace corvane::MVVM::Runtime::Applicators;
using Definition = DynamicText::TextBlockDefenition;

// The flag after the wildcard marks a number block; digits is the most decimals shown, and smooth
// lets the value animate.
Definition Number(std::string wildcard, int digits = 0, bool smooth = false) { return {std::move(wildcard), true, digits, smooth}; }
Definition Text(std::string wildcard) { return {std::move(wildcard), false, 0, false}; }

class DynamicTextTest : public testing::Test {
 protected:
  // The listener is added after construction, so anything the constructor builds isn't counted.
  // The texts made in one test share the rebuilds counter, and the captured fixture must outlive
  // them.
  std::unique_ptr<DynamicText> Make(std::string_view text, std::vector<Definition> defs) {
    auto t = std::make_unique<DynamicText>(text, defs, settings, formatter);
    t->Changed.Add([this] { ++rebuilds; });
    return t;
  }

  // Handed to each text when it is made, so a test changes it before calling Make.
  DynamicText::LerpSettings settings;
  std::shared_ptr<NumbersFormatter> formatter = std::make_shared<NumbersFormatter>();
  int rebuilds = 0;
};

TEST_F(DynamicTextTest, LabelAndNumberWildcard) {
  auto t = Make("Coins: {c}", {Number("{c}")});
  std::array<Boxed, 1> values{Boxed(1500)};
  t->SetBlocksValues(values);
  EXPECT_EQ(t->Output(), "Coins: 1500");
  // SetBlocksValues rebuilds by itself, once for the whole set and without a call to Update.
  EXPECT_EQ(rebuilds, 1);
}

// Value k fills the wildcard of definition k whatever the order of the wildcards in the text.
TEST_F(DynamicTextTest, ValuesFollowDefinitionOrderNotTextOrder) {
  struct Case {
    std::vector<std::string> wildcards;
    const char* expected;
  };
  const Case cases[] = {
      {{"{a}", "{b}", "{c}"}, "1-2-3!"},
      {{"{c}", "{b}", "{a}"}, "3-2-1!"},
      {{"{b}", "{c}", "{a}"}, "3-1-2!"},
  };
  for (const Case& c : cases) {
    std::vector<Definition> defs;
    for (auto& w : c.wildcards) defs.push_back(Text(w));
    auto t = Make("{a}-{b}-{c}!", defs);
    // With the definitions in the order {c}, {b}, {a}, the value "1" goes to {c} and "3" to {a},
    // so "{a}-{b}-{c}!" reads "3-2-1!".
    std::array<Boxed, 3> values{Boxed(std::string("1")), Boxed(std::string("2")), Boxed(std::string("3"))};
    t->SetBlocksValues(values);
    EXPECT_EQ(t->Output(), c.expected) << c.wildcards[0] << c.wildcards[1] << c.wildcards[2];
  }
}

TEST_F(DynamicTextTest, OnlyTheFirstOccurrenceIsReplaced) {
  auto t = Make("{n} of {n}", {Number("{n}")});
  std::array<Boxed, 1> values{Boxed(5)};
  t->SetBlocksValues(values);
  EXPECT_EQ(t->Output(), "5 of {n}");
}

TEST_F(DynamicTextTest, WildcardOfTheWholeText) {
  auto t = Make("placeholder", {Number("placeholder")});
  std::array<Boxed, 1> values{Boxed(42.5)};
  t->SetBlocksValues(values);
  EXPECT_EQ(t->Output(), "42");  // 0 digits, half to even
}

TEST_F(DynamicTextTest, AuthoringErrors) {
  try {
    Make("Coins: {c}", {Number("{c}"), Text("{x}")});
    FAIL() << "expected an error";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Wildcart {x} not defined");
  }
  // Two definitions can't share a wildcard, even when the text contains it twice.
  EXPECT_THROW(Make("{a} {a}", {Text("{a}"), Text("{a}")}), engine::ArgumentException);
  // The second wildcard is part of the first, so the two would claim the same characters of the
  // text.
  EXPECT_THROW(Make("{ab}", {Text("{ab}"), Text("b}")}), engine::ArgumentException);
}

TEST_F(DynamicTextTest, ValueCountMustMatchTheDynamicBlocks) {
  auto t = Make("{a} {b}", {Number("{a}"), Number("{b}")});
  std::array<Boxed, 1> fewer{Boxed(1)};
  try {
    // Too few values are refused before anything is rebuilt, so the listener isn't called.
    t->SetBlocksValues(fewer);
    FAIL() << "expected an error";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "DynamicText initialized with 2 dynamic blocks, but updated with 1");
  }
  EXPECT_EQ(rebuilds, 0);
  std::array<Boxed, 3> more{Boxed(1), Boxed(2), Boxed(3)};
  // Too many values fail in another way: index 2 has no block, which gives the same error as index
  // -1 below.
  EXPECT_THROW(t->SetBlocksValues(more), engine::KeyNotFoundException);
  EXPECT_THROW(t->SetBlockValue(-1, Boxed(1), true), engine::KeyNotFoundException);
}

TEST_F(DynamicTextTest, TextForms) {
  struct Case {
    Boxed value;
    const char* expected;
  };
  const Case cases[] = {
      {Boxed(std::string("Ann")), "[Ann]"}, {Boxed(true), "[True]"},    {Boxed(false), "[False]"},
      {Boxed(0.1f), "[0.1]"},                {Boxed(-7), "[-7]"},          {Boxed(std::int64_t{9000000000}), "[9000000000]"},
      {Boxed(), "[]"},
  };
  auto t = Make("[{v}]", {Text("{v}")});
  for (const Case& c : cases) {
    t->SetBlockValue(0, c.value, false);
    t->Update();
    EXPECT_EQ(t->Output(), c.expected);
  }
  struct Named : IDynamicTextStringSelector {
    std::string GetTextApplicatorString() const override { return "chosen"; }
  };
  // An object that implements the selector interface supplies its own text instead of being
  // refused like the vector below.
  t->SetBlockValue(0, Boxed(std::shared_ptr<const IDynamicTextStringSelector>(std::make_shared<Named>())), false);
  t->Update();
  EXPECT_EQ(t->Output(), "[chosen]");
  // The value is refused when it is set, not at the next Update.
  EXPECT_THROW(t->SetBlockValue(0, Boxed(std::vector<int>{1}), false), engine::NotSupportedException);
}

TEST_F(DynamicTextTest, NumberBlockRejectsValuesWithoutNumericText) {
  auto t = Make("{n}", {Number("{n}")});
  EXPECT_THROW(t->SetBlockValue(0, Boxed(std::string("ten")), false), engine::ArgumentException);
  EXPECT_THROW(t->SetBlockValue(0, Boxed(), false), engine::ArgumentException);
  // The whole string must be a number; a leading "12" isn't enough.
  EXPECT_THROW(t->SetBlockValue(0, Boxed(std::string("12abc")), false), engine::ArgumentException);
  t->SetBlockValue(0, Boxed(std::string("12.5")), true);
  t->Update();
  EXPECT_EQ(t->Output(), "12");
}

TEST_F(DynamicTextTest, FormatterSwitchShowsOnTheNextRebuild) {
  auto t = Make("{n}", {Number("{n}", 2)});
  t->SetBlockValue(0, Boxed(12345.678), true);
  t->Update();
  EXPECT_EQ(t->Output(), "12345.68");
  // The new formatter waits for a rebuild, so the old text stays until Update. The two digits then
  // no longer count: 12345.678 is shown in thousands with the one decimal of its table row, as
  // 12.3K.
  t->SetFormatter(std::make_shared<BigNumbersFormatter>());
  EXPECT_EQ(t->Output(), "12345.68");
  t->Update();
  EXPECT_EQ(t->Output(), "12.3K");
}

// Smooth numbers: from 0 to 100 over smoothTime 0.5 on the straight ease, rebuilt on each
// step that moves a shown digit and once more when the animation ends.
TEST_F(DynamicTextTest, SmoothNumberReachesItsTarget) {
  auto t = Make("{n}", {Number("{n}", 0, true)});
  t->SetBlockValue(0, Boxed(100), false);
  // Update without a time doesn't move the animation on, so the start value 0 is shown.
  t->Update();
  EXPECT_EQ(t->Output(), "0");
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    // Each step is 0.1 of 0.5 s, a fifth of the way, so the value grows by 20.
    t->Update(0.1f);
    shown.push_back(t->Output());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"20", "40", "60", "80", "100"}));
  int before = rebuilds;
  t->Update(0.1f);
  EXPECT_EQ(rebuilds, before) << "a finished animation does not rebuild";
}

TEST_F(DynamicTextTest, SmoothNumberRebuildsOnlyWhenAShownDigitMoves) {
  auto t = Make("{n}", {Number("{n}", 0, true)});
  t->SetBlockValue(0, Boxed(1), false);
  rebuilds = 0;
  // 0.6 would already round to "1", but a rebuild depends on how far the value has moved since it
  // was last shown, and 0.8 is still less than one unit of the last digit.
  for (int i = 0; i < 4; ++i) t->Update(0.1f);  // 0.2 .. 0.8: below one unit
  EXPECT_EQ(rebuilds, 0);
  t->Update(0.1f);  // the end of the animation
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(t->Output(), "1");
}

TEST_F(DynamicTextTest, NonSmoothAndImmediateValuesJump) {
  auto plain = Make("{n}", {Number("{n}", 0, false)});
  plain->SetBlockValue(0, Boxed(100), false);
  plain->Update();
  EXPECT_EQ(plain->Output(), "100");

  auto smooth = Make("{n}", {Number("{n}", 1, true)});
  // The true flag sets the value at once even though the block is smooth. With one digit, 7.25 is
  // a tie and goes to the even 7.2.
  smooth->SetBlockValue(0, Boxed(7.25), true);
  smooth->Update();
  EXPECT_EQ(smooth->Output(), "7.2");
  rebuilds = 0;
  smooth->Update(0.1f);
  EXPECT_EQ(rebuilds, 0) << "an immediate value has no animation left";

  // With no time to animate over, a smooth block takes its target at once.
  settings.smoothTime = 0;
  auto zeroTime = Make("{n}", {Number("{n}", 0, true)});
  zeroTime->SetBlockValue(0, Boxed(50), false);
  zeroTime->Update();
  EXPECT_EQ(zeroTime->Output(), "50");
}

TEST_F(DynamicTextTest, RetargetingMidwayStartsFromTheShownValue) {
  auto t = Make("{n}", {Number("{n}", 0, true)});
  t->SetBlockValue(0, Boxed(100), false);
  t->Update(0.25f);  // 50
  // The new animation starts from the 50 on show and takes a full 0.5 s again. Had it started from
  // the old target 100, the next step would give 50 instead of 25.
  t->SetBlockValue(0, Boxed(0), false);
  t->Update(0.25f);  // halfway back: 25
  EXPECT_EQ(t->Output(), "25");
  t->Update(0.25f);
  EXPECT_EQ(t->Output(), "0");
}

TEST_F(DynamicTextTest, AnimatedRebuildsAllocateNothing) {
  auto t = Make("Coins: {a}, gems: {b}", {Number("{a}", 0, true), Number("{b}", 2, true)});
  std::array<Boxed, 2> values{Boxed(100000), Boxed(2.5)};
  t->SetBlocksValues(values);
  t->Update(0.1f);  // the buffer grows to its size once
  testing_support::AllocationCounter counter;
  // Together with the warm-up this is 0.4 s, so the 0.5 s animation is still running. {a} moves by
  // 20000 a step, so each counted Update does rebuild the text, and the check isn't met by idle
  // updates.
  for (int i = 0; i < 3; ++i) t->Update(0.1f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GE(rebuilds, 4);
}

TEST(DynamicTextLerper, LerpClampsTheFactor) {
  EXPECT_DOUBLE_EQ(DynamicText::Lerper::Lerp(10, 20, 0.5), 15);
  // Factors outside 0..1 are clamped, so a step that overshoots the end of an animation stops at
  // the target.
  EXPECT_DOUBLE_EQ(DynamicText::Lerper::Lerp(10, 20, -1), 10);
  EXPECT_DOUBLE_EQ(DynamicText::Lerper::Lerp(10, 20, 2), 20);
}

}  // namespace
