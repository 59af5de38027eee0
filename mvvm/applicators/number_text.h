// Text forms of numbers shared by the formatters and the dynamic text: the invariant general
// format (shortest text that reads back to the same value, exponent form below 1e-4 and from
// 1e15 on), decimal digits of a value for pattern formatting, and reading a double back.
#pragma once

#include <string>
#include <string_view>

namespace corvane::MVVM::Runtime::Applicators {

// "1234.57", "0.1", "1E+15", "1E-05", "NaN", "Infinity", "-Infinity". Negative zero is "0".
std::string GeneralText(double value);
std::string GeneralText(float value);

// Reads a whole text as a double ("." decimal point, optional exponent, "Infinity", "NaN");
// throws engine::ArgumentException naming the text when it is not a number.
double ParseDouble(std::string_view text);

}  // namespace corvane::MVVM::Runtime::Applicators
