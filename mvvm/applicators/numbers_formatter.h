// Number formatting for texts that show data model numbers.
//
// NumbersFormatter writes a value rounded to at most maxDigitsAfterPoint decimals (ties to the
// even digit) in the invariant general format: no group separators, "." as decimal point, no
// trailing zeros ("2.5" with 0 digits is "2", 1234.5678 with 2 is "1234.57").
//
// Decisions: negative zero after rounding is written "0" (-0.4 with 0 digits is "0", not
// "-0"); maxDigitsAfterPoint outside 0..15 is an argument-out-of-range error.
#pragma once

#include <string>

namespace corvane::MVVM::Runtime::Applicators {

class NumbersFormatter {
 public:
  static constexpr int MAX_ROUNDING_DIGITS = 15;

  virtual ~NumbersFormatter() = default;

  virtual std::string Format(double value, int maxDigitsAfterPoint) const;
  static std::string FormatDefault(double value, int maxDigitsAfterPoint);
  // value rounded to digits decimals, halves to the even digit.
  static double RoundToEven(double value, int digits);
};

}  // namespace corvane::MVVM::Runtime::Applicators
