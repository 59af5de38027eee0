// Float helpers: clamps and roots.
#pragma once

namespace corvane::Common::Runtime {

class SingleExt {
 public:
  static float Clamp(float& x, float min, float max) { return x = ClampNoRef(x, min, max); }
  static float ClampNoRef(float x, float min, float max) { return x < min ? min : (x > max ? max : x); }
  static float Clamp01(float& x) { return x = ClampNoRef(x, 0.0f, 1.0f); }
  // x to the power 1 / n; n below 2 counts as 1.
  static float Root(float x, int n);
};

}  // namespace corvane::Common::Runtime
