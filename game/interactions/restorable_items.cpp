/*
 * Runs the growing cycle as a routine guarded by _isRestoring, so at most one item is pending.
 * Start, the content callbacks and the removal of an item all lead to TryRestoreCycle, which
 * decides whether a cycle may begin. Restoring waits, spawns one item and asks for the next cycle,
 * until the stockpile is full.
 */
#include "game/interactions/restorable_items.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Interactions {

ENGINE_REGISTER_TYPE(RestorableItems, "RestorableItems");

void RestorableItems::OnInited() { _itemMakerFeedbacks = GetGameObject()->GetComponents<IItemMakerFeedback>(); }

void RestorableItems::Start() {
  CreatableItemsContainer::Start();
  // With no content there is no opening or loading to start the first cycle, so it starts here.
  if (!OpenableContent()) TryRestoreCycle();
}

void RestorableItems::OnEnable() {
  // A cycle whose wait died with the object's deactivation runs again.
  if (_isRestoring && !_restoring.IsRunning()) _restoring = StartRoutine(Restoring());
}

bool RestorableItems::IsWorking() const {
  IOpenableContent* content = OpenableContent();
  return !content || content->IsOpened();
}

void RestorableItems::OnContentLoaded(IOpenableContent* openableContent) {
  CreatableItemsContainer::OnContentLoaded(openableContent);
  if (openableContent && openableContent->IsOpened()) TryRestoreCycle();
}

void RestorableItems::OnContentOpened() {
  CreatableItemsContainer::OnContentOpened();
  TryRestoreCycle();
}

void RestorableItems::OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item) {
  CreatableItemsContainer::OnChangedStockpile(isAdded, item);
  if (!isAdded) TryRestoreCycle();
}

void RestorableItems::TryRestoreCycle() {
  InventorySystem::Stockpile* stockpile = Stockpile();
  if (_isRestoring || !stockpile || !CreatedType() || stockpile->IsFull() || !IsWorking()) return;
  // Set even while the object is inactive: the cycle then counts as pending, and OnEnable starts
  // its wait, in full, on activation.
  _isRestoring = true;
  SetFeedback(true);
  if (GetGameObject()->ActiveInHierarchy()) _restoring = StartRoutine(Restoring());
}

engine::Routine RestorableItems::Restoring() {
  co_await engine::Wait::Seconds(_restoreDuration);
  // Cleared before TryRestoreCycle below, which would otherwise return at its guard and end the
  // growing after one item.
  _isRestoring = false;
  SetFeedback(false);
  InventorySystem::Stockpile* stockpile = Stockpile();
  // Checked again because the stockpile may have been filled during the wait.
  if (stockpile && !stockpile->IsFull()) {
    (void)SpawnItem();
    TryRestoreCycle();
  }
}

void RestorableItems::SetFeedback(bool isStart) {
  for (IItemMakerFeedback* feedback : _itemMakerFeedbacks) {
    if (isStart)
      feedback->StartFeedback();
    else
      feedback->StopFeedback();
  }
}

}  // namespace Game::Scripts::Runtime::Interactions
