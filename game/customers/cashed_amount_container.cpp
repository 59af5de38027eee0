#include "game/customers/cashed_amount_container.h"

#include <algorithm>

#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/inventory/pickable_item.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/cashed_amount_container_save.h"
#include "saving/binder/value.h"
#include "tweening/easing/easing.h"
#include "tweening/modules/scale_module.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CashedAmountContainer, "CashedAmountContainer");

namespace tw = corvane::Tweening::Runtime;
using corvane::Saving::Runtime::Value;

void CashedAmountContainer::Awake() {
  if (!_stockpile) _stockpile = engine::Ref<InventorySystem::Stockpile>(GetGameObject()->GetComponent<InventorySystem::Stockpile>());
  if (InventorySystem::Stockpile* stockpile = _stockpile.Get()) {
    stockpile->onChangedItems.Add<&CashedAmountContainer::OnChangedStockpile>(this);
    _watched = _stockpile;
  }
}

void CashedAmountContainer::OnDestroy() {
  if (InventorySystem::Stockpile* stockpile = _watched.Get())
    stockpile->onChangedItems.Remove<&CashedAmountContainer::OnChangedStockpile>(this);
  _watched.Reset();
}

std::int32_t CashedAmountContainer::AmountForTaken(std::int32_t cashedValue, std::int32_t remaining) {
  return remaining > 0 ? cashedValue / (remaining + 1) : std::max(cashedValue, 1);
}

void CashedAmountContainer::SpawnItemAndCashIfOutRange(std::int32_t value) {
  _cashedValue += value;
  SpawnItem();
}

InventorySystem::WorldItem* CashedAmountContainer::SpawnItem() {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  InventorySystem::WorldItemTypeProperty* type = _createItem.Get();
  if (!stockpile || !type || stockpile->IsFull()) return nullptr;
  InventorySystem::WorldItem* item = type->GetItem();
  if (!item) return nullptr;
  if (engine::GameObject* from = _tweenFrom.enabled ? _tweenFrom.value.Get() : nullptr) {
    item->GetTransform().SetPosition(from->GetTransform().Position());
    stockpile->AddItem(item, false);
    return item;
  }
  item->GetTransform().SetLocalScale(engine::Vector3::Zero());
  const float size = stockpile->ItemSize();
  auto grow = tw::Tween::Create(GROW_SECONDS);
  grow.AddModule(tw::ScaleModule::Get(engine::Vector3{size, size, size}, item->GetGameObject()));
  grow.SetEase(tw::TweenDelegates::Ease(&tw::Easing::Back::Out));
  grow.Push(tw::UpdateType::Segmented);
  stockpile->AddItem(item, true);
  return item;
}

void CashedAmountContainer::OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item) {
  if (isAdded || !item) return;
  auto* amountItem = item->GetGameObject()->GetComponent<InventorySystem::IAmountItem>();
  if (!amountItem) return;
  const std::int32_t remaining = _stockpile ? _stockpile->ContainsCount() : 0;
  const std::int32_t amount = AmountForTaken(_cashedValue, remaining);
  if (remaining == 0 && _cashedValue <= 0) ++_mintedAtZeroCash;
  _cashedValue = std::max(0, _cashedValue - amount);
  amountItem->SetAmountValue(amount);
}

Value CashedAmountContainer::ExtractSave() {
  Interactions::CashedAmountContainerSave save;
  save._cashedValue = _cashedValue;
  return Value::Of(std::move(save));
}

bool CashedAmountContainer::TryLoad(const Value& saveData) {
  const auto* save = saveData.TryGet<Interactions::CashedAmountContainerSave>();
  if (!save) return false;
  _cashedValue = save->_cashedValue;
  return true;
}

std::string CashedAmountContainer::GetGUID() const {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  return "cashed_value_" + (stockpile ? stockpile->GetGUID() : std::string());
}

}  // namespace Game::Scripts::Runtime::Customers
