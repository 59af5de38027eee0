/*
 * Writes floating-point numbers as text and reads such text back. GeneralText asks to_chars for
 * the shortest scientific digits and FromScientific lays them out in plain or exponent form;
 * ParseDouble makes a double of the text and throws when part of it is left over.
 */
#include "mvvm/applicators/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/exceptions.h"

namespace corvane::MVVM::Runtime::Applicators {
namespace {

// Scientific shortest digits ("d.ddde[+-]x") rewritten in the general format.
std::string FromScientific(const char* begin, const char* end) {
  std::string_view sci(begin, static_cast<std::size_t>(end - begin));
  bool negative = !sci.empty() && sci[0] == '-';
  if (negative) sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string_view mantissa = sci.substr(0, e);
  int exponent = 0;
  // from_chars accepts no leading plus sign, so it is stepped over; a minus sign is read as part
  // of the exponent.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;

  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int a = std::abs(exponent);
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // 1234.57 arrives as digits "123457" and exponent 3, so 4 digits precede the point; 1500 arrives
  // as "15" and is filled up with two zeros.
  std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, intDigits);
    out += '.';
    out.append(digits, intDigits);
  }
  return out;
}

template <class F>
std::string General(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The comparison is true for negative zero too, which to_chars would write with a minus sign.
  if (value == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
  return FromScientific(buf, r.ptr);
}

}  // namespace

std::string GeneralText(double value) { return General(value); }
// Kept apart from the double form: 0.1f is "0.1" in shortest float digits, but widened to double
// it would read 0.10000000149011612.
std::string GeneralText(float value) { return General(value); }

double ParseDouble(std::string_view text) {
  std::string_view t = text;
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  if (t == "NaN" && text.size() == 3) return std::nan("");
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // When the number is out of range from_chars leaves v unchanged, so strtod supplies the result:
  // "1e400" becomes infinity. The string copy adds the terminating null that strtod needs and a
  // string_view does not promise.
  if (r.ec == std::errc::result_out_of_range) v = std::strtod(std::string(t).c_str(), nullptr);
  // from_chars reads "inf" and "nan" too; only the forms written above are numbers here.
  bool word = !t.empty() && (t[0] == 'i' || t[0] == 'I' || t[0] == 'n' || t[0] == 'N');
  if (t.empty() || word || r.ec == std::errc::invalid_argument || r.ptr != t.data() + t.size())
    throw engine::ArgumentException("The text '" + std::string(text) + "' is not a number.");
  return negative ? -v : v;
}

}  // namespace corvane::MVVM::Runtime::Applicators
