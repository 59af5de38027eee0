// A progression curve of the navigation map: an authored curve read at a count of shelves and
// taken to the nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
#pragma once

#include <cstdint>

#include "engine/curve.h"
#include "engine/fields.h"

namespace Game::Scripts::Runtime::Customers {

struct ProgressionData {
  engine::AnimationCurve _values;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_values", &ProgressionData::_values);
  }

  [[nodiscard]] std::int32_t GetValue(float progression) const;
};

// The nearest integer, halves to the even neighbour.
[[nodiscard]] std::int32_t NearestEven(float value);

}  // namespace Game::Scripts::Runtime::Customers
