/*
 * Takes roots as powers: x 16 with n 4 is 16^0.25, thus 2.
 */
#include "core/common/single_ext.h"

#include <cmath>

namespace corvane::Common::Runtime {

float SingleExt::Root(float x, int n) {
  if (n < 2) n = 1;
  return std::pow(x, 1.0f / static_cast<float>(n));
}

}  // namespace corvane::Common::Runtime
