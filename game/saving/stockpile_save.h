// The record of a stockpile: the item type member GUIDs of the items it holds, in slot order.
#pragma once

#include <string>
#include <vector>

#include "saving/adaptable_class.h"

namespace Game::Scripts::Runtime::InventorySystem {

class StockpileSave : public corvane::Saving::Runtime::AdaptableClass {
 public:
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("itemsGuids", &StockpileSave::itemsGuids);
  }

  std::vector<std::string> itemsGuids;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
