// Big numbers shortened with K, M and B: the first row whose threshold the value reaches is
// divided and written with the row's pattern, halves going away from zero ("#,0": a whole
// number with group separators; "0.#": at most one decimal, none when it is 0), then the
// suffix. Below 10000 (negative values included) the default format applies.
//
//   >= 1e11: / 1e9 "#,0" B    >= 1e10: / 1e9 "0.#" B
//   >= 1e8:  / 1e6 "#,0" M    >= 1e7:  / 1e6 "0.#" M
//   >= 1e5:  / 1e3 "#,0" K    >= 1e4:  / 1e3 "0.#" K
//
// Decision: the engine has no culture; the group separator and decimal point of the patterns
// are given at construction, "," and "." by default. Patterns round the value's first 15
// significant digits, so 12.35 reads as written and rounds to 12.4.
#pragma once

#include <string>

#include "mvvm/applicators/numbers_formatter.h"

namespace corvane::MVVM::Runtime::Applicators {

class BigNumbersFormatter : public NumbersFormatter {
 public:
  BigNumbersFormatter() = default;
  BigNumbersFormatter(std::string groupSeparator, std::string decimalPoint)
      : _groupSeparator(std::move(groupSeparator)), _decimalPoint(std::move(decimalPoint)) {}

  std::string Format(double value, int maxDigitsAfterPoint) const override;

 private:
  // A non-negative value rounded half away from zero to decimals (0 or 1) places; whole digits
  // grouped in threes when grouped is set; trailing zero decimals dropped.
  std::string Pattern(double value, int decimals, bool grouped) const;

  std::string _groupSeparator = ",";
  std::string _decimalPoint = ".";
};

}  // namespace corvane::MVVM::Runtime::Applicators
