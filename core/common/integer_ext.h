// Integer helpers: clamps (in place or by value), index mapping and byte-size text.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::Common::Runtime {

class IntegerExt {
 public:
  static int Clamp(int& i, int min, int max) { return i = ClampNoRef(i, min, max); }
  static int ClampNoRef(int i, int min, int max) { return i < min ? min : (i > max ? max : i); }
  static int Clamp0(int& i) { return i = Clamp0NoRef(i); }
  static int Clamp0NoRef(int i) { return i < 0 ? 0 : i; }
  static int Clamp0(int& i, int max) { return i = Clamp0NoRef(i, max); }
  static int Clamp0NoRef(int i, int max) { return ClampNoRef(i, 0, max); }
  // floor((i / step) mod length) in float arithmetic; the remainder keeps the sign of i.
  // A zero step or length is an argument error.
  static int MapAsIndex(int i, int step, int length);
  // The size in the largest unit (Bytes, KB, MB, GB, TB, PB) in which it is more than half
  // of 1024, with one decimal and group separators: 512 gives "512.0Bytes", 513 "0.5KB".
  static std::string FormatAsSize(std::int64_t bytes);
};

}  // namespace corvane::Common::Runtime
