/*
 * Plays a feedback when a stockpile gains or loses an item, by subscribing to its onChangedItems
 * after a frame's wait once enabled. The subscription is kept until destruction, so disabling does
 * not end it.
 */
#include "game/inventory/stockpile_feedback.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "game/inventory/stockpile.h"

namespace Game::Scripts::Runtime::InventorySystem {

ENGINE_REGISTER_TYPE(StockpileFeedback, "StockpileFeedback");

void StockpileFeedback::Awake() {
  if (!_stockpile) _stockpile = engine::Ref<Stockpile>(GetComponent<Stockpile>());
}

void StockpileFeedback::OnEnable() {
  if (!_changedItems.Holds())
    corvane::Common::Runtime::DelayedCall::WaitForFrame(this, engine::Action::Bind<&StockpileFeedback::Subscribe>(this));
}

void StockpileFeedback::Subscribe() {
  Stockpile* stockpile = _stockpile.Get();
  // Enabling twice before the wait ends can queue two calls; the second finds the subscription
  // held and leaves it alone.
  if (!stockpile || _changedItems.Holds()) return;
  _changedItems = stockpile->onChangedItems.Subscribe<&StockpileFeedback::OnChangedItems>(this);
}

void StockpileFeedback::OnDestroy() { _changedItems.Release(); }

void StockpileFeedback::OnChangedItems(bool, WorldItem*) { PlayFeedback(); }

}  // namespace Game::Scripts::Runtime::InventorySystem
