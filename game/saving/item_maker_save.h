// The record of an item maker: whether it was making an item when saved.
#pragma once

#include "saving/adaptable_class.h"

namespace Game::Scripts::Runtime::Interactions {

class ItemMakerSave : public corvane::Saving::Runtime::AdaptableClass {
 public:
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("isMakingProgress", &ItemMakerSave::isMakingProgress);
  }

  bool isMakingProgress = false;
};

}  // namespace Game::Scripts::Runtime::Interactions
