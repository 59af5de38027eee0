// The capacity label of a container: its goods' icon and "{count}/{capacity}", refreshed on
// every change of the watched stockpile while the panel's object is active.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/stockpile_capacity_view.h"

namespace Game::Scripts::Runtime::UI {

class StockpileCapacityPanel : public engine::Component, public InventorySystem::IStockpileCapacityView {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_icon", &StockpileCapacityPanel::_icon).Add("_textRequest", &StockpileCapacityPanel::_textRequest);
  }

  void Setup(engine::ui::Image* icon, engine::ui::Text* text) {
    _icon = engine::Ref<engine::ui::Image>(icon);
    _textRequest = engine::Ref<engine::ui::Text>(text);
  }
  // Shows icon and watches stockpile instead of the one set before.
  void SetStickpile(const engine::Sprite* icon, InventorySystem::Stockpile* stockpile) override;

 protected:
  void OnDestroy() override { Unwatch(); }

 private:
  void Refresh();
  void OnChangedItems(bool, InventorySystem::WorldItem*) { Refresh(); }
  void Unwatch();

  engine::Ref<engine::ui::Image> _icon;
  engine::Ref<engine::ui::Text> _textRequest;
  engine::Ref<InventorySystem::Stockpile> _stockpile;
  engine::Subscription _changedItems;
};

}  // namespace Game::Scripts::Runtime::UI
