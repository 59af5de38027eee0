/*
 * Shows a stockpile's fill as text and keeps it current by subscription. SetStickpile swaps the
 * watched stockpile, then draws once, and later changes arrive through OnChangedItems.
 */
#include "game/ui/widgets/stockpile_capacity_panel.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::UI {

ENGINE_REGISTER_TYPE(StockpileCapacityPanel, "StockpileCapacityPanel");

void StockpileCapacityPanel::SetStickpile(const engine::Sprite* icon, InventorySystem::Stockpile* stockpile) {
  if (auto* image = _icon.Get()) image->SetSprite(icon ? icon->Picture() : std::string());
  // The old subscription goes first, so a replaced stockpile no longer refreshes this label.
  Unwatch();
  _stockpile = engine::Ref<InventorySystem::Stockpile>(stockpile);
  if (stockpile) _changedItems = stockpile->onChangedItems.Subscribe<&StockpileCapacityPanel::OnChangedItems>(this);
  Refresh();
}

void StockpileCapacityPanel::Unwatch() {
  _changedItems.Release();
  _stockpile = {};
}

void StockpileCapacityPanel::Refresh() {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  engine::ui::Text* text = _textRequest.Get();
  // Without a stockpile the label keeps its last text.
  if (!stockpile || !text || !GetGameObject()->ActiveInHierarchy()) return;
  // Short enough for the string's own buffer: a refresh allocates nothing.
  char buffer[32];
  // format_to_n stops at the buffer's size and writes no terminator, hence the string built from a
  // range.
  auto end = fmt::format_to_n(buffer, sizeof buffer, "{0}/{1}", stockpile->ContainsCount(), stockpile->Capacity()).out;
  text->SetText(std::string(buffer, end));
}

}  // namespace Game::Scripts::Runtime::UI
