#include "game/customers/progression_data.h"

#include <cmath>

namespace Game::Scripts::Runtime::Customers {

std::int32_t NearestEven(float value) {
  // remainder(x, 1) is x minus the nearest integer with ties to even, whatever the rounding mode.
  return static_cast<std::int32_t>(value - std::remainder(value, 1.0f));
}

std::int32_t ProgressionData::GetValue(float progression) const { return NearestEven(_values.Evaluate(progression)); }

}  // namespace Game::Scripts::Runtime::Customers
