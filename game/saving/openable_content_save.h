// The record of purchasable content: how much has been paid and whether it is open.
#pragma once

#include <cstdint>

#include "saving/adaptable_class.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class OpenableContentSave : public corvane::Saving::Runtime::AdaptableClass {
 public:
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("progress", &OpenableContentSave::progress);
    f.Add("isOpened", &OpenableContentSave::isOpened);
  }

  std::int32_t progress = 0;
  bool isOpened = false;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
