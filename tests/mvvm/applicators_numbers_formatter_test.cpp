/*
 * Checks two number formatters with tables of value, digits and expected text. The default one
 * rounds to at most the given digits, drops trailing zeros and turns to exponent form for very
 * large or very small numbers. The other shortens values from 10000 up to thousands, millions or
 * billions by the first table row they reach, and leaves smaller and negative ones to the default.
 * Further tests cover the digit range, custom separators and the call through the base class.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/exceptions.h"
#include "mvvm/applicators/big_numbers_formatter.h"
#include "mvvm/applicators/numbers_formatter.h"

namespace {
using corvane::MVVM::Runtime::Applicators::BigNumbersFormatter;
using corvane::MVVM::Runtime::Applicators::NumbersFormatter;

struct FormatCase {
  double value;
  int digits;
  const char* expected;
};

// GoogleTest finds this overload by the type of its argument and uses it to name the failing row;
// without it the struct would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " with " << c.digits << " digits"; }

class FormatDefaultTest : public testing::TestWithParam<FormatCase> {};

// 2.5 gives 2 and 3.5 gives 4, since a tie goes to the even neighbour; 0.125 and 0.375 are exact
// in binary and so are true ties at two digits. A negative value that rounds to zero loses its
// sign: -0.4 gives "0". The static function and the virtual Format must agree on each row.
TEST_P(FormatDefaultTest, RoundsTiesToEvenWithoutTrailingZeros) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(NumbersFormatter::FormatDefault(c.value, c.digits), c.expected);
  EXPECT_EQ(NumbersFormatter().Format(c.value, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatDefaultTest,
                         testing::Values(FormatCase{2.5, 0, "2"}, FormatCase{3.5, 0, "4"},
                                         FormatCase{-2.5, 0, "-2"}, FormatCase{-3.5, 0, "-4"},
                                         FormatCase{1234.5678, 2, "1234.57"}, FormatCase{0.125, 2, "0.12"},
                                         FormatCase{0.375, 2, "0.38"}, FormatCase{1.10, 2, "1.1"},
                                         FormatCase{100, 6, "100"}, FormatCase{0, 0, "0"},
                                         FormatCase{-0.4, 0, "0"}, FormatCase{1500, 0, "1500"},
                                         FormatCase{0.1 + 0.2, 6, "0.3"}, FormatCase{1234567, 0, "1234567"},
                                         FormatCase{123456789012345, 0, "123456789012345"},
                                         FormatCase{1e15, 0, "1E+15"}, FormatCase{0.0001, 6, "0.0001"},
                                         FormatCase{0.00001, 6, "1E-05"}, FormatCase{-1234.56, 1, "-1234.6"}));

// -1 and 16 lie just outside the accepted digits, 0 to 15.
TEST(FormatDefaultErrors, DigitsOutsideTheRoundingRangeFail) {
  EXPECT_THROW(NumbersFormatter::FormatDefault(1, -1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(NumbersFormatter::FormatDefault(1, 16), engine::ArgumentOutOfRangeException);
}

// A suite of its own, because each table instantiated for a suite runs through all of that suite's
// parameterized tests.
class BigNumbersTest : public testing::TestWithParam<FormatCase> {};

// The row is chosen by the value before rounding: 9999.5 is below 10000, so it becomes "10000"
// without a suffix, and 99950 stays in the one-decimal row though it shows "100K". Inside the
// table the digits argument has no effect, and ties round away from zero, unlike the default:
// 100500 is 100.5 thousand and gives "101K".
TEST_P(BigNumbersTest, PicksTheFirstRowReached) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(BigNumbersFormatter().Format(c.value, c.digits), c.expected);
}

// Each row at its threshold, just below it and at the rounding edges of its pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumbersTest,
    testing::Values(FormatCase{0, 0, "0"}, FormatCase{9999, 0, "9999"}, FormatCase{1000, 0, "1000"},
                    FormatCase{9999.876, 2, "9999.88"}, FormatCase{9999.5, 0, "10000"},
                    FormatCase{-50000, 0, "-50000"}, FormatCase{-1e12, 0, "-1000000000000"},
                    // >= 1e4: "0.#" K
                    FormatCase{10000, 0, "10K"}, FormatCase{10049, 0, "10K"}, FormatCase{10050, 0, "10.1K"},
                    FormatCase{12345, 0, "12.3K"}, FormatCase{12345.678, 3, "12.3K"}, FormatCase{99949, 0, "99.9K"},
                    FormatCase{99950, 0, "100K"}, FormatCase{99999, 0, "100K"},
                    // >= 1e5: "#,0" K
                    FormatCase{100000, 0, "100K"}, FormatCase{100499, 0, "100K"}, FormatCase{100500, 0, "101K"},
                    FormatCase{1234567, 0, "1,235K"}, FormatCase{9999999, 0, "10,000K"},
                    // >= 1e7: "0.#" M
                    FormatCase{10000000, 0, "10M"}, FormatCase{12345678, 0, "12.3M"}, FormatCase{99999999, 0, "100M"},
                    // >= 1e8: "#,0" M, up to 1e10
                    FormatCase{100000000, 0, "100M"}, FormatCase{1234567890, 0, "1,235M"},
                    FormatCase{9999999999, 0, "10,000M"},
                    // >= 1e10: "0.#" B
                    FormatCase{10000000000, 0, "10B"}, FormatCase{12345678901, 0, "12.3B"},
                    FormatCase{99999999999, 0, "100B"},
                    // >= 1e11: "#,0" B
                    FormatCase{100000000000, 0, "100B"}, FormatCase{123456789012, 0, "123B"},
                    FormatCase{1.5e15, 0, "1,500,000B"}));

TEST(BigNumbersFormatterSeparators, PatternsUseTheGivenSeparators) {
  // The first argument separates groups of thousands, the second is the decimal mark.
  BigNumbersFormatter german(".", ",");
  EXPECT_EQ(german.Format(1234567, 0), "1.235K");
  EXPECT_EQ(german.Format(12345, 0), "12,3K");
  // Below the table the invariant default applies.
  EXPECT_EQ(german.Format(1234.5, 1), "1234.5");
}

TEST(BigNumbersFormatterVirtual, FormatsThroughTheBase) {
  BigNumbersFormatter big;
  const NumbersFormatter& base = big;
  // Format must be virtual for this to hold; a call bound to the base version would give "10000".
  EXPECT_EQ(base.Format(10000, 0), "10K");
}

}  // namespace
