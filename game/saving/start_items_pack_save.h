// The record of a start pack: it was handed out (always true when written).
#pragma once

#include "saving/adaptable_class.h"

namespace Game::Scripts::Runtime::Interactions {

class StartItemsPackSave : public corvane::Saving::Runtime::AdaptableClass {
 public:
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("isReceived", &StartItemsPackSave::isReceived);
  }

  bool isReceived = false;
};

}  // namespace Game::Scripts::Runtime::Interactions
