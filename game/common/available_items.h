// Where item sources announce the goods a level produces, so customers ask only for what can
// be had. The customers' navigation map implements it; sources below the customers library
// reach it through this contract.
#pragma once

namespace Game::Scripts::Runtime::InventorySystem {
class WorldItemType;
}

namespace Game::Scripts::Runtime {

class IAvailableItems {
 public:
  virtual ~IAvailableItems() = default;
  // Announced types stay available; announcing one again raises the map's change event again.
  virtual void AddAvailableItem(const InventorySystem::WorldItemType* worldItemType) = 0;
};

}  // namespace Game::Scripts::Runtime
