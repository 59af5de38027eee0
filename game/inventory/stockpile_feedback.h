// Haptic feedback of a stockpile: one frame after it first becomes active it hears the
// stockpile on its object, and every addition and removal then plays its preset once.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/platform/haptics.h"

namespace Game::Scripts::Runtime::InventorySystem {

class Stockpile;
class WorldItem;

class StockpileFeedback : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_stockpile", &StockpileFeedback::_stockpile).Add("_haptic", &StockpileFeedback::_haptic);
  }

  // Plays the preset now.
  void PlayFeedback() const { engine::Haptics::Play(_haptic); }
  Stockpile* GetStockpile() const { return _stockpile.Get(); }

 protected:
  // Without an authored stockpile, the one on the same object.
  void Awake() override;
  // Until subscribed: subscribes one frame later (the wait dies if the object goes inactive
  // first, and is asked again at the next activation).
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void OnChangedItems(bool isAdded, WorldItem* item);

  engine::Ref<Stockpile> _stockpile;
  engine::HapticPreset _haptic = engine::HapticPreset::LightImpact;
  engine::Subscription _changedItems;
};

}  // namespace Game::Scripts::Runtime::InventorySystem
