/*
 * Routes items given to a character either onto its stockpile or into a pickup flight, and keeps
 * the full-stack label in step with the stockpile. LateInit connects the stockpile's events and
 * the capacity upgrades, which then drive the label and the override capacity. Unsubscribe undoes
 * those connections when the component is destroyed, while disabling it only empties the stack.
 */
#include "game/characters/inventory/inventory_module.h"

#include "engine/type_registration.h"
#include "game/characters/inventory/upgrade_module.h"
#include "game/common/world_canvas.h"
#include "game/inventory/pickable_item.h"
#include "game/inventory/world_item_type.h"

namespace Game::Scripts::Runtime::Characters {

using InventorySystem::WorldItem;

ENGINE_REGISTER_TYPE(InventoryModule, "InventoryModule");

namespace {
constexpr float PICKUP_SCALE = 0.25f;
}  // namespace

void InventoryModule::Setup(InventorySystem::Stockpile* stockpile, engine::GameObject* pickablePoint,
                            engine::Template* maxTextTemplate, engine::GameObject* maxTextPoint) {
  _stockpile = engine::Ref<InventorySystem::Stockpile>(stockpile);
  _pickablePoint = engine::Ref<engine::GameObject>(pickablePoint);
  // Without a template the label is switched off, and LateInit then does not listen to the
  // stockpile for it.
  _maxText.enabled = maxTextTemplate != nullptr;
  _maxText.value._template = engine::Ref<engine::Template>(maxTextTemplate);
  _maxText.value._point = engine::Ref<engine::GameObject>(maxTextPoint);
}

void InventoryModule::LateInit() {
  UpgradeModule* upgrades = nullptr;
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  // The label listens before the capacity is applied, so a stack that is full at the start
  // (restored full, or a capacity of 0) shows it.
  if (stockpile && _maxText.enabled) {
    stockpile->onChangedItems.Add<&InventoryModule::OnChangedItems>(this);
    stockpile->onChangedCapacity.Add<&InventoryModule::OnChangedCapacity>(this);
    _watched = _stockpile;
  }
  if (Owner() && Owner()->TryGetModule(upgrades)) {
    upgrades->onUpgradedCapacity.Add<&InventoryModule::OnUpgradedCapacity>(this);
    _upgrades = engine::Ref<engine::Component>(upgrades);
    // The event reports only later upgrades, so the capacity of the current level is applied once
    // here.
    if (stockpile) stockpile->TrySetOverrideCapacity(upgrades->InventoryCapacity());
  }
  if (stockpile)
    _stockpileFeedback = engine::Ref<InventorySystem::StockpileFeedback>(
        stockpile->GetGameObject()->GetComponent<InventorySystem::StockpileFeedback>());
}

void InventoryModule::Unsubscribe() {
  // Works from the references LateInit recorded, not from _stockpile, which Setup can replace in
  // the meantime. Objects that no longer exist are passed over, and clearing both references makes
  // a second call do nothing.
  if (auto* upgrades = dynamic_cast<UpgradeModule*>(_upgrades.Get()))
    upgrades->onUpgradedCapacity.Remove<&InventoryModule::OnUpgradedCapacity>(this);
  if (auto* stockpile = _watched.Get()) {
    stockpile->onChangedItems.Remove<&InventoryModule::OnChangedItems>(this);
    stockpile->onChangedCapacity.Remove<&InventoryModule::OnChangedCapacity>(this);
  }
  _upgrades = {};
  _watched = {};
}

void InventoryModule::OnUpgradedCapacity(std::int32_t, std::int32_t capacity) {
  // The event carries the whole capacity and not the increase, so it is applied as it comes and
  // the level is not needed.
  if (auto* stockpile = _stockpile.Get()) stockpile->TrySetOverrideCapacity(capacity);
}

void InventoryModule::Add(WorldItem* worldItem) {
  if (engine::IsMissing(worldItem)) return;
  const InventorySystem::WorldItemTypeProperty* type = worldItem->ItemType();
  const InventorySystem::WorldItemType* asset = type ? type->Value().Get() : nullptr;
  // An item without a type or type asset is treated as an ordinary good and goes to the stockpile.
  if (!asset || !asset->isPickup) {
    if (auto* stockpile = _stockpile.Get()) stockpile->AddItem(worldItem, false);
    return;
  }
  if (auto* feedback = _stockpileFeedback.Get()) feedback->PlayFeedback();
  auto* pickable = worldItem->GetGameObject()->GetComponent<InventorySystem::IPickableItem>();
  engine::GameObject* point = _pickablePoint.Get();
  // The target is a function, so it can give the pickup point's current position while the
  // character moves. If the point is gone, the item's own position stands in for it.
  WorldItem::PositionGetter target([point, worldItem]() {
    return engine::IsMissing(point) ? worldItem->GetTransform().Position() : point->GetTransform().Position();
  });
  WorldItem::RotationGetter identity([] { return engine::Quaternion::Identity(); });
  // The reward is taken before the item returns to its pool, while it is still this pickup. An
  // item without IPickableItem is returned without a reward.
  engine::Action collect([worldItem, pickable] {
    if (pickable) pickable->TakeReward();
    worldItem->ReturnToPool();
  });
  (void)worldItem->JumpTo(target, identity, engine::Vector3{PICKUP_SCALE, PICKUP_SCALE, PICKUP_SCALE}, collect);
}

void InventoryModule::CheckMaxStickpile(bool isAdded, WorldItem*) {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  if (!stockpile) return;
  bool shown = _maxText.value.IsShowed();
  // An added item can only show the label and a removed one can only hide it. With a capacity of
  // 3, the third item shows it and taking one away hides it.
  if (isAdded && !shown && stockpile->IsFull())
    ShowMaxText(stockpile->GetUpperPoint());
  else if (!isAdded && shown && !stockpile->IsFull())
    HideMaxText();
}

void InventoryModule::CheckMaxStickpile() {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  if (!stockpile) return;
  bool shown = _maxText.value.IsShowed();
  // A capacity change can go either way, so both directions are checked. A stack of 3 out of 3
  // loses its label when the capacity rises to 5.
  if (!shown && stockpile->IsFull())
    ShowMaxText(stockpile->GetUpperPoint());
  else if (shown && !stockpile->IsFull())
    HideMaxText();
}

void InventoryModule::ShowMaxText(const engine::Vector3& position) {
  MaxTextData& data = _maxText.value;
  engine::GameObject* point = data._point.Get();
  engine::Template* label = data._template.Get();
  UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current();
  // Leaving early keeps _maxText empty, so the label still counts as hidden and a later check can
  // try again.
  if (!point || !label || !canvas) return;
  // The point is moved to the top of the stack first, because the label is linked to the point's
  // transform.
  point->GetTransform().SetPosition(position);
  data._maxText = engine::Ref<engine::GameObject>(canvas->GetAndLink(label->Prototype(), &point->GetTransform()));
}

void InventoryModule::HideMaxText() {
  MaxTextData& data = _maxText.value;
  engine::GameObject* shown = data._maxText.Get();
  // The reference is cleared even when there is no canvas to take the label back, so IsShowed
  // reports false from here on.
  data._maxText = {};
  if (UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current(); canvas && shown) canvas->ReturnToPool(shown);
}

void InventoryModule::OnDisable() {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  if (!stockpile) return;
  WorldItem* item = nullptr;
  // Extraction goes on until the stockpile reports that it has nothing more to give.
  while (stockpile->ExtractItem(item, nullptr))
    if (item) item->ReturnToPool();
}

}  // namespace Game::Scripts::Runtime::Characters
