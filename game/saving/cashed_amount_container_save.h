// The record of a desk's cash pile: the uncollected amount.
#pragma once

#include <cstdint>

#include "saving/adaptable_class.h"

namespace Game::Scripts::Runtime::Interactions {

class CashedAmountContainerSave : public corvane::Saving::Runtime::AdaptableClass {
 public:
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("_cashedValue", &CashedAmountContainerSave::_cashedValue);
  }

  std::int32_t _cashedValue = 0;
};

}  // namespace Game::Scripts::Runtime::Interactions
