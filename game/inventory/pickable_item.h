// What a pickup item does when it reaches the player, and the amount some items carry.
#pragma once

#include <cstdint>

namespace Game::Scripts::Runtime::InventorySystem {

class IPickableItem {
 public:
  virtual ~IPickableItem() = default;
  virtual void TakeReward() = 0;
};

class IAmountItem {
 public:
  virtual ~IAmountItem() = default;
  virtual std::int32_t ItemAmountValue() const = 0;
  virtual void SetAmountValue(std::int32_t amount) = 0;
  virtual void ResetDefaultAmountValue() = 0;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
