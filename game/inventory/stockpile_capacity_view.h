// What a container asks of its capacity panel: show a good's icon and follow a stockpile's
// count. The UI library's panel provides it, so containers below the UI reach their panel
// through this contract.
#pragma once

#include "engine/sprite.h"

namespace Game::Scripts::Runtime::InventorySystem {

class Stockpile;

class IStockpileCapacityView {
 public:
  virtual ~IStockpileCapacityView() = default;
  // Shows icon and watches stockpile instead of the one set before (null: none).
  virtual void SetStickpile(const engine::Sprite* icon, Stockpile* stockpile) = 0;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
