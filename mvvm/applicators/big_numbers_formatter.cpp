/*
 * Format picks a table row by the size of the value and hands the quotient to Pattern, which
 * rounds on decimal text instead of on the double. Values that reach no row, and infinities and
 * NaN, go to FormatDefault, the only path that uses maxDigitsAfterPoint.
 */
#include "mvvm/applicators/big_numbers_formatter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corvane::MVVM::Runtime::Applicators {
namespace {

struct Row {
  double threshold;
  double divisor;
  int decimals;  // 0: "#,0", 1: "0.#"
  const char* suffix;
};

// Format takes the first threshold reached, so the thresholds must fall from top to bottom, or a
// small one would catch larger values. 25000 gives "25K" and 12350 gives "12.4K".
constexpr std::array<Row, 6> ROWS{{
    {1e11, 1e9, 0, "B"},
    {1e10, 1e9, 1, "B"},
    {1e8, 1e6, 0, "M"},
    {1e7, 1e6, 1, "M"},
    {1e5, 1e3, 0, "K"},
    {1e4, 1e3, 1, "K"},
}};

}  // namespace

std::string BigNumbersFormatter::Format(double value, int maxDigitsAfterPoint) const {
  if (std::isfinite(value))
    for (const Row& row : ROWS)
      if (value >= row.threshold) return Pattern(value / row.divisor, row.decimals, row.decimals == 0) + row.suffix;
  return FormatDefault(value, maxDigitsAfterPoint);
}

std::string BigNumbersFormatter::Pattern(double value, int decimals, bool grouped) const {
  // 15 significant digits, then decimal rounding of that text.
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.14e", value);
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exponent = std::atoi(p + 1);
  // Position of the decimal point within digits.
  int point = exponent + 1;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  // keep is how many digits stay. For 12.35 with one decimal the digits are "123500000000000",
  // point is 2 and keep is 3; the '5' at index 3 rounds "123" up to "124", read as 12.4.
  int keep = point + decimals;
  if (keep < static_cast<int>(digits.size())) {
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      for (; i >= 0; --i) {
        if (digits[static_cast<std::size_t>(i)] == '9') {
          digits[static_cast<std::size_t>(i)] = '0';
        } else {
          ++digits[static_cast<std::size_t>(i)];
          break;
        }
      }
      // The carry ran through all the digits kept, so a leading 1 is added and the point moves:
      // 99.999 with one decimal turns "999" into "1000" with point 3, giving "100".
      if (i < 0) {
        digits.insert(0, 1, '1');
        ++point;
      }
    }
  } else {
    digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
  }
  std::string whole = digits.substr(0, static_cast<std::size_t>(point));
  std::string fraction = digits.substr(static_cast<std::size_t>(point));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? "0" : whole.substr(lead);

  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (grouped && i > 0 && (whole.size() - i) % 3 == 0) out += _groupSeparator;
    out += whole[i];
  }
  if (!fraction.empty()) out += _decimalPoint + fraction;
  return out;
}

}  // namespace corvane::MVVM::Runtime::Applicators
