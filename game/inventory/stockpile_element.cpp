/*
 * Starts the flight that brings a cell's item to its place, and does nothing for an empty cell.
 */
#include "game/inventory/stockpile_element.h"

#include "engine/game_object.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::InventorySystem {

void StockpileElement::ShiftToTarget(bool isJump, engine::GameObject* target, float size,
                                     engine::Delegate<engine::Vector3()> getPosition) {
  WorldItem* item = component.Get();
  if (!item) return;
  // The callbacks hold the item and the target, not the cell, so they still work after MoveElement
  // hands the item to another cell.
  auto getRotation = [item, target] { return item->GetRotation(target->GetTransform()); };
  auto onComplete = [item, target] { item->GetGameObject()->SetParent(target, true); };
  const engine::Vector3 scale = engine::Vector3::One() * size;
  if (isJump)
    item->JumpTo(std::move(getPosition), getRotation, scale, onComplete);
  else
    item->TweenTo(std::move(getPosition), getRotation, scale, onComplete);
}

}  // namespace Game::Scripts::Runtime::InventorySystem
