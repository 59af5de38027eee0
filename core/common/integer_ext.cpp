// FormatAsSize uses the invariant separators: "," between groups of three digits and "." before
// the decimal.
#include "core/common/integer_ext.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/exceptions.h"

namespace corvane::Common::Runtime {
namespace {
constexpr const char* UNITS[] = {"Bytes", "KB", "MB", "GB", "TB", "PB"};
constexpr int LAST_UNIT = 5;

std::string Grouped(unsigned __int128 whole) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole > 0);
  std::string out;
  int lead = static_cast<int>(digits.size() % 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}
}  // namespace

int IntegerExt::MapAsIndex(int i, int step, int length) {
  // A zero step or length has no index (the float remainder would be NaN).
  if (step == 0 || length == 0)
    throw engine::ArgumentOutOfRangeException(
        fmt::format("MapAsIndex needs a non-zero step and length (step {0}, length {1})", step, length));
  float q = static_cast<float>(i) / static_cast<float>(step);
  return static_cast<int>(std::floor(std::fmod(q, static_cast<float>(length))));
}

std::string IntegerExt::FormatAsSize(std::int64_t bytes) {
  // The value is bytes / 2^(10 u), exact. It moves up a unit while bytes / 2^(10 (u + 1)),
  // rounded half to even, is at least 1: that is, while bytes > 2^(10 (u + 1) - 1).
  int unit = 0;
  while (unit < LAST_UNIT && bytes > (std::int64_t{1} << (10 * (unit + 1) - 1))) ++unit;

  bool negative = bytes < 0;
  unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(bytes + 1)) + 1
                                         : static_cast<unsigned __int128>(bytes);
  // Tenths, rounded half away from zero.
  unsigned __int128 denominator = static_cast<unsigned __int128>(1) << (10 * unit);
  unsigned __int128 scaled = magnitude * 10;
  unsigned __int128 tenths = scaled / denominator;
  if ((scaled % denominator) * 2 >= denominator) ++tenths;

  std::string out = negative ? "-" : "";
  out += Grouped(tenths / 10);
  out += '.';
  out += static_cast<char>('0' + static_cast<int>(tenths % 10));
  out += UNITS[unit];
  return out;
}

}  // namespace corvane::Common::Runtime
