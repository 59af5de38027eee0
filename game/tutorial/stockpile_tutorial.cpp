/*
 * Completes a tutorial step from changes in a container's stockpile. Loading a record or the
 * default begins the watch, OnChangedStockpile judges each change, and the deciding one ends the
 * watch and raises completion. The _isComplete flag is what the branch reads and what is saved.
 */
#include "game/tutorial/stockpile_tutorial.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/type_registration.h"
#include "game/inventory/stockpile.h"
#include "game/saving/stockpile_tutorial_save.h"
#include "saving/binder/codec.h"

namespace Game::Scripts::Runtime::Tutorial {

using corvane::Saving::Runtime::Value;

ENGINE_REGISTER_TYPE(StockpileTutorial, "StockpileTutorial");

Value StockpileTutorial::ExtractSave() {
  StockpileTutorialSave save;
  save.isCompleted = IsCompletedSequence();
  return Value::Of(std::move(save));
}

bool StockpileTutorial::TryLoad(const Value& saveData) {
  const auto* save = saveData.TryGet<StockpileTutorialSave>();
  if (!save) return false;
  _isComplete = save->isCompleted;
  if (!_isComplete) StartWatching();
  return true;
}

void StockpileTutorial::FixGuid() { Saving::GuidFixHelper::FixGuid(this, _guid); }

void StockpileTutorial::StartWatching() {
  // Keeps a repeated load from adding the handler twice.
  if (_watched) return;
  Interactions::ItemsContainer* container = _itemsContainer.Get();
  InventorySystem::Stockpile* stockpile = container ? container->ContainerStockpile() : nullptr;
  if (!stockpile) {
    engine::Log::Warning(fmt::format("StockpileTutorial {0}: _itemsContainer names no container with a stockpile; the step "
                                     "is skipped.",
                                     GetGameObject()->Name()),
                         GetGameObject());
    // Only the flag is set and no completion event is raised; a branch passes the step over when
    // it comes to it.
    _isComplete = true;
    return;
  }
  stockpile->onChangedItems.Add<&StockpileTutorial::OnChangedStockpile>(this);
  _watched = engine::Ref<InventorySystem::Stockpile>(stockpile);
}

void StockpileTutorial::StopWatching() {
  if (auto* stockpile = _watched.Get()) stockpile->onChangedItems.Remove<&StockpileTutorial::OnChangedStockpile>(this);
  _watched = {};
}

void StockpileTutorial::OnChangedStockpile(bool isAdded, InventorySystem::WorldItem*) {
  InventorySystem::Stockpile* stockpile = _watched.Get();
  if (_isComplete || !stockpile) return;
  // Put accepts any addition. Pick needs a removal that leaves nothing: from 3 items, the removals
  // leaving 2 and 1 do not count, the one leaving 0 does.
  const bool done = _tutorialType == TutorialType::Put ? isAdded : !isAdded && !stockpile->HasItems();
  if (!done) return;
  // Marked done and unhooked before listeners run, so a stock change they cause cannot complete
  // the step again.
  _isComplete = true;
  StopWatching();
  CompleteTutorial();
}

}  // namespace Game::Scripts::Runtime::Tutorial
