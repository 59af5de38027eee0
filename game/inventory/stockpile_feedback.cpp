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
  if (!_subscribed)
    corvane::Common::Runtime::DelayedCall::WaitForFrame(this, engine::Action::Bind<&StockpileFeedback::Subscribe>(this));
}

void StockpileFeedback::Subscribe() {
  Stockpile* stockpile = _stockpile.Get();
  if (!stockpile || _subscribed) return;
  stockpile->onChangedItems.Add<&StockpileFeedback::OnChangedItems>(this);
  _subscribed = true;
}

void StockpileFeedback::OnDestroy() {
  if (Stockpile* stockpile = _stockpile.Get(); stockpile && _subscribed)
    stockpile->onChangedItems.Remove<&StockpileFeedback::OnChangedItems>(this);
}

void StockpileFeedback::OnChangedItems(bool, WorldItem*) { PlayFeedback(); }

}  // namespace Game::Scripts::Runtime::InventorySystem
