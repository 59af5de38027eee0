// The stack a character carries: a stockpile that also consumes pickups (banknotes fly to the
// pickup point, shrink to a quarter and pay their reward, never entering the stack) and, when
// enabled, shows a label above the stack while it is full. The capacity follows the owner's
// UpgradeModule when it has one (the carried stockpile's override capacity must be enabled).
// When the inventory's object is disabled, the items still carried go back to their pools.
#pragma once

#include "core/common/optional.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "game/common/character.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/stockpile_feedback.h"
#include "game/inventory/world_item.h"

namespace Game::Scripts::Runtime::Characters {

class InventoryModule : public CharacterModule {
 public:
  // The full-stack label.
  struct MaxTextData {
    engine::Ref<engine::Template> _template;
    engine::Ref<engine::GameObject> _point;
    engine::Ref<engine::GameObject> _maxText;
    [[nodiscard]] bool IsShowed() const { return static_cast<bool>(_maxText); }

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("_template", &MaxTextData::_template).Add("_point", &MaxTextData::_point);
    }
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_stockpile", &InventoryModule::_stockpile)
        .Add("_maxText", &InventoryModule::_maxText)
        .Add("_pickablePoint", &InventoryModule::_pickablePoint);
  }

  InventorySystem::Stockpile* Stockpile() const { return _stockpile.Get(); }
  engine::GameObject* PickupPoint() const { return _pickablePoint.Get(); }
  [[nodiscard]] bool IsFull() const { return _stockpile && _stockpile->IsFull(); }
  [[nodiscard]] bool HasItem() const { return _stockpile && _stockpile->HasItems(); }
  [[nodiscard]] bool IsMaxTextShown() const { return _maxText.enabled && _maxText.value.IsShowed(); }
  engine::GameObject* MaxText() const { return _maxText.value._maxText.Get(); }

  // A good jumps onto the stack; a pickup flies to the pickup point and pays its reward.
  void Add(InventorySystem::WorldItem* worldItem);
  void LateInit() override;
  void CheckMaxStickpile(bool isAdded, InventorySystem::WorldItem* item);
  void CheckMaxStickpile();

  void Setup(InventorySystem::Stockpile* stockpile, engine::GameObject* pickablePoint, engine::Template* maxTextTemplate = nullptr,
             engine::GameObject* maxTextPoint = nullptr);

 protected:
  void Init() override {}
  void OnDisable() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void OnUpgradedCapacity(std::int32_t level, std::int32_t capacity);
  void OnChangedItems(bool isAdded, InventorySystem::WorldItem* item) { CheckMaxStickpile(isAdded, item); }
  void OnChangedCapacity() { CheckMaxStickpile(); }
  void ShowMaxText(const engine::Vector3& position);
  void HideMaxText();
  void Unsubscribe();

  engine::Ref<InventorySystem::Stockpile> _stockpile;
  corvane::Common::Runtime::Optional<MaxTextData> _maxText;
  engine::Ref<engine::GameObject> _pickablePoint;
  engine::Ref<InventorySystem::StockpileFeedback> _stockpileFeedback;
  // What LateInit subscribed to.
  engine::Ref<InventorySystem::Stockpile> _watched;
  engine::Ref<engine::Component> _upgrades;
};

}  // namespace Game::Scripts::Runtime::Characters
