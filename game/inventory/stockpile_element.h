// One cell of a grid stockpile: its fixed grid position and the item it holds (or none).
#pragma once

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Runtime::InventorySystem {

class WorldItem;

class StockpileElement {
 public:
  StockpileElement() = default;
  explicit StockpileElement(engine::Vector3Int position) : positionInGrid(position) {}

  bool empty() const { return component.Get() == nullptr; }

  // Flies the cell's item to getPosition (a jump or a straight flight), turning it to target's
  // world rotation and scaling it to size; on arrival it is parented under target, keeping its
  // world pose. Until then it keeps its previous parent.
  void ShiftToTarget(bool isJump, engine::GameObject* target, float size, engine::Delegate<engine::Vector3()> getPosition);

  engine::Vector3Int positionInGrid;
  engine::Ref<WorldItem> component;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
