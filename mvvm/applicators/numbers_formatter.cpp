/*
 * Rounds a value to a limited number of decimals and writes the result with GeneralText. Format is
 * the overridable entry; its base version only calls FormatDefault.
 */
#include "mvvm/applicators/numbers_formatter.h"

#include <cmath>

#include "engine/exceptions.h"
#include "mvvm/applicators/number_text.h"

namespace corvane::MVVM::Runtime::Applicators {

double NumbersFormatter::RoundToEven(double value, int digits) {
  if (digits < 0 || digits > MAX_ROUNDING_DIGITS)
    throw engine::ArgumentOutOfRangeException("Rounding digits must be between 0 and 15, inclusive. (Parameter 'digits')");
  // Values this large have no decimals a double can hold.
  if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
  double power = std::pow(10.0, digits);
  // nearbyint follows the current rounding mode, by default to nearest with ties to even:
  // 1234.5678 with 2 digits becomes 123456.78, then 123457, then 1234.57.
  return std::nearbyint(value * power) / power;
}

std::string NumbersFormatter::FormatDefault(double value, int maxDigitsAfterPoint) {
  return GeneralText(RoundToEven(value, maxDigitsAfterPoint));
}

std::string NumbersFormatter::Format(double value, int maxDigitsAfterPoint) const {
  return FormatDefault(value, maxDigitsAfterPoint);
}

}  // namespace corvane::MVVM::Runtime::Applicators
