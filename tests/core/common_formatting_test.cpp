/*
 * Checks the text and number helpers: byte sizes, markup tags, clamping, index mapping and roots.
 * Most tests walk a table of inputs and exact results chosen at the edges, where rounding, sign or
 * a change of unit matters. The helpers are called directly and no engine objects are needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/common/integer_ext.h"
#include "core/common/single_ext.h"
#include "core/common/string_ext.h"
#include "engine/exceptions.h"

namespace {
using corvane::Common::Runtime::IntegerExt;
using corvane::Common::Runtime::SingleExt;
using corvane::Common::Runtime::StringExt;

TEST(FormatAsSize, PicksTheUnitAboveHalfOf1024AndOneDecimal) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  // A value moves up a unit only while it is above 512. So 513 becomes 513 / 1024 = 0.501, shown
  // as 0.5KB, and 524289 passes through 512.001 KB to 0.5MB. The largest 64-bit value is about
  // 2^63, and 2^63 / 2^50 = 8192 PB.
  const Case cases[] = {
      {0, "0.0Bytes"},
      {-5, "-5.0Bytes"},
      {-4096, "-4,096.0Bytes"},  // negative values never move up a unit
      {512, "512.0Bytes"},
      {513, "0.5KB"},
      {600, "0.6KB"},
      {1024, "1.0KB"},
      {1536, "1.5KB"},
      {1075, "1.0KB"},      // 1.0498 rounds down
      {1126, "1.1KB"},      // 1.0996 rounds up
      {524288, "512.0KB"},  // exactly half of 1024 KB stays
      {524289, "0.5MB"},
      {1048576, "1.0MB"},
      {std::int64_t{1} << 30, "1.0GB"},
      {std::int64_t{1} << 40, "1.0TB"},
      {std::int64_t{1} << 50, "1.0PB"},
      {std::int64_t{1} << 60, "1,024.0PB"},  // no unit above PB
      {std::numeric_limits<std::int64_t>::max(), "8,192.0PB"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808.0Bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntegerExt::FormatAsSize(c.bytes), c.text) << c.bytes;
}

TEST(StringExt, WrapsInMarkup) {
  EXPECT_EQ(StringExt::Bold("x"), "<b>x</b>");
  EXPECT_EQ(StringExt::Italic("x"), "<i>x</i>");
  EXPECT_EQ(StringExt::Size("x", 12), "<size=12>x</size>");
  EXPECT_EQ(StringExt::Color("x", "red"), "<color=red>x</color>");
  EXPECT_EQ(StringExt::Yellow("x"), "<color=#ffeb04>x</color>");
  // Tags nest in call order, with the last call outermost.
  EXPECT_EQ(StringExt::Orange(StringExt::Bold("x")), "<color=#ff8000><b>x</b></color>");
}

TEST(StringExt, ColourIsSixLowerCaseHexDigitsRoundedHalfToEven) {
  struct Case {
    engine::Color color;
    const char* text;
  };
  // Channels are clamped, then scaled by 255: 0.0392 * 255 = 9.996 rounds to 10, written 0a with
  // its leading zero.
  const Case cases[] = {
      {{1, 0.5f, 0, 0.2f}, "<color=#ff8000>x</color>"},  // 127.5 rounds to 128, alpha dropped
      {{2, -1, 0.0392f}, "<color=#ff000a>x</color>"},  // channels outside 0..1 are clamped
  };
  for (const Case& c : cases) EXPECT_EQ(StringExt::Color("x", c.color), c.text);
}

TEST(IntegerExt, ClampsStoreTheResultInTheReferenceForm) {
  int i = 12;
  // This form both returns the clamped value and writes it back to the variable, so the two are
  // checked separately.
  EXPECT_EQ(IntegerExt::Clamp(i, 0, 10), 10);
  EXPECT_EQ(i, 10);
  i = -3;
  EXPECT_EQ(IntegerExt::Clamp0(i), 0);
  EXPECT_EQ(i, 0);
  i = 7;
  // The optional second argument is the upper bound; without it only the lower bound 0 applies.
  EXPECT_EQ(IntegerExt::Clamp0(i, 5), 5);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(IntegerExt::ClampNoRef(-4, -2, 3), -2);
  EXPECT_EQ(IntegerExt::Clamp0NoRef(4, 3), 3);
}

TEST(IntegerExt, MapAsIndexKeepsTheSignOfTheRemainder) {
  struct Case {
    int i, step, length, index;
  };
  // The index is the floor of (i / step) mod length, divided as real numbers. The remainder takes
  // the sign of i, so a negative i can give -1, and a caller must handle that before using it as
  // an array index.
  const Case cases[] = {
      {7, 2, 3, 0},   // 3.5 mod 3 = 0.5
      {10, 2, 3, 2},  // 5 mod 3 = 2
      {5, 1, 5, 0},
      {-1, 2, 3, -1},  // -0.5 mod 3 = -0.5, floor -1
      {-7, 1, 3, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(IntegerExt::MapAsIndex(c.i, c.step, c.length), c.index) << c.i;
}

TEST(IntegerExt, MapAsIndexRefusesAZeroStepOrLength) {
  const int bad[][2] = {{0, 3}, {2, 0}, {0, 0}};
  for (const auto& b : bad) {
    // The exception is caught by hand because its text must report both arguments, even when only
    // one of them is zero.
    try {
      IntegerExt::MapAsIndex(5, b[0], b[1]);
      ADD_FAILURE() << "no error for step " << b[0] << ", length " << b[1];
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_EQ(std::string(e.what()), "MapAsIndex needs a non-zero step and length (step " + std::to_string(b[0]) +
                                           ", length " + std::to_string(b[1]) + ")");
    }
  }
}

TEST(SingleExt, RootTreatsDegreesBelowTwoAsOne) {
  EXPECT_FLOAT_EQ(SingleExt::Root(27, 3), 3);
  EXPECT_FLOAT_EQ(SingleExt::Root(16, 2), 4);
  EXPECT_FLOAT_EQ(SingleExt::Root(16, 1), 16);
  EXPECT_FLOAT_EQ(SingleExt::Root(16, -4), 16);
  // Clamp01 stores its result in the argument, so it needs a variable.
  float x = 1.5f;
  EXPECT_FLOAT_EQ(SingleExt::Clamp01(x), 1);
  EXPECT_FLOAT_EQ(x, 1);
}

}  // namespace
