#include "saving/format/text_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
using corvane::Saving::Runtime::Nrbf::TextStore;

// A copy shares the texts it was made with but adds its own elsewhere, and its views
// outlive the original; a text longer than a block gets a block of its own.
TEST(TextStoreTest, CopiesShareTextsAndAddTheirOwnApart) {
  const std::string longText(100000, 'x');
  std::optional<TextStore> original(std::in_place);
  std::string_view first = original->Add("first");
  std::string_view big = original->Add(longText);
  TextStore copy = *original;
  std::string_view second = copy.Add("second");
  std::string_view third = original->Add("third");
  std::string_view empty = original->Add("");
  original.reset();
  EXPECT_EQ(first, "first");
  EXPECT_EQ(big, longText);
  EXPECT_EQ(second, "second");
  EXPECT_EQ(third, "third");
  EXPECT_TRUE(empty.empty());

  TextStore moved = std::move(copy);
  std::string_view fourth = moved.Add("fourth");
  std::string_view fifth = copy.Add("fifth");  // the moved-from store starts afresh
  EXPECT_EQ(second, "second");
  EXPECT_EQ(fourth, "fourth");
  EXPECT_EQ(fifth, "fifth");
}

// A cleared store reuses its block only when no copy shares it, so texts a copy still views
// are never written over; alone, it writes again from the start of its block.
TEST(TextStoreTest, ClearingReusesOnlyABlockNoCopyViews) {
  TextStore shared;
  std::string_view kept = shared.Add("kept");
  TextStore copy = shared;
  shared.Clear();
  std::string_view next = shared.Add("next");
  EXPECT_EQ(kept, "kept");
  EXPECT_NE(next.data(), kept.data());

  TextStore alone;
  std::string_view first = alone.Add("first");
  alone.Clear();
  EXPECT_EQ(alone.Add("again").data(), first.data());
}

}  // namespace
