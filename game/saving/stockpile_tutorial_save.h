// The record of a stockpile tutorial step: whether it was completed.
#pragma once

#include "saving/adaptable_class.h"

namespace Game::Scripts::Runtime::Tutorial {

class StockpileTutorialSave : public corvane::Saving::Runtime::AdaptableClass {
 public:
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("isCompleted", &StockpileTutorialSave::isCompleted);
  }

  bool isCompleted = false;
};

}  // namespace Game::Scripts::Runtime::Tutorial
