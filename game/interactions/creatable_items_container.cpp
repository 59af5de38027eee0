/*
 * Creates items of one type in the container's own stockpile and announces that type to the
 * customer navigation map once the container counts as open. The announcement has three entry
 * points, for content that opens, content loaded as opened, and no content at all, which end in
 * AnnounceCreatedType. SpawnItem is separate from these: it makes its own checks and looks neither
 * at the open state nor at the result of Validate.
 */
#include "game/interactions/creatable_items_container.h"

#include <fmt/format.h>

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "game/common/available_items.h"
#include "engine/type_registration.h"
#include "game/common/economy_ledger.h"
#include "tweening/easing/easing.h"
#include "tweening/modules/scale_module.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Interactions {

using corvane::Tweening::Runtime::Easing;
using corvane::Tweening::Runtime::ScaleModule;
using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::UpdateType;
using InventorySystem::WorldItem;

ENGINE_REGISTER_TYPE(CreatableItemsContainer, "CreatableItemsContainer");

namespace {
constexpr float GROW_SECONDS = 0.3f;
}  // namespace

InventorySystem::WorldItemTypeProperty* CreatableItemsContainer::CreatedType() const {
  return dynamic_cast<InventorySystem::WorldItemTypeProperty*>(_createItem.Get());
}

// ItemsContainer::Awake calls this and keeps the result, so a failure here also makes
// IsCanInteract answer false.
bool CreatableItemsContainer::Validate() {
  if (!_stockpile) {
    engine::Log::Error(fmt::format("{0} {1}: no _stockpile to create items into; it creates nothing.", TypeName(),
                                   GetGameObject()->Name()),
                       GetGameObject());
    return false;
  }
  if (!CreatedType()) {
    engine::Log::Error(fmt::format("{0} {1}: _createItem names no item type; it creates nothing.", TypeName(),
                                   GetGameObject()->Name()),
                       GetGameObject());
    return false;
  }
  return ItemsContainer::Validate();
}

void CreatableItemsContainer::Start() {
  // The level's restoring pass tells content receivers in its own first frame: a source that
  // knows no content by the next one is open from the start.
  corvane::Common::Runtime::DelayedCall::WaitForFrame(this, [this] {
    // Content that is known but still closed is left to OnContentOpened.
    if (!OpenableContent()) AnnounceCreatedType();
  });
}

void CreatableItemsContainer::OnContentOpened() {
  AnnounceCreatedType();
  ItemsContainer::OnContentOpened();
}

void CreatableItemsContainer::OnContentLoaded(IOpenableContent* openableContent) {
  if (openableContent && openableContent->IsOpened()) AnnounceCreatedType();
  ItemsContainer::OnContentLoaded(openableContent);
}

void CreatableItemsContainer::AnnounceCreatedType() {
  if (!_customerNavigation.enabled) return;
  auto* map = dynamic_cast<IAvailableItems*>(_customerNavigation.value.Get());
  InventorySystem::WorldItemTypeProperty* type = CreatedType();
  if (!map) {
    engine::Log::Error(fmt::format("{0} {1}: _customerNavigation names no customer navigation map.", TypeName(),
                                   GetGameObject()->Name()),
                       GetGameObject());
    return;
  }
  // A missing type is passed over silently here because Validate has already logged it.
  if (type) map->AddAvailableItem(type->Value().Get());
}

WorldItem* CreatableItemsContainer::SpawnItem() {
  InventorySystem::Stockpile* stockpile = _stockpile.Get();
  InventorySystem::WorldItemTypeProperty* type = CreatedType();
  // Tested before GetItem, so that no item is taken and counted as produced without a slot for it.
  if (!stockpile || !type || stockpile->IsFull()) return nullptr;
  WorldItem* item = type->GetItem();
  EconomyLedger::GoodsProduced();
  engine::GameObject* from = _tweenFrom.enabled ? _tweenFrom.value.Get() : nullptr;
  if (from) {
    // Set before AddItem, whose false argument makes the item fly in from where it stands.
    item->GetTransform().SetPosition(from->GetTransform().Position());
    stockpile->AddItem(item, false);
    return item;
  }
  // Placed first (which sets its size), then grown from nothing to that size.
  stockpile->AddItem(item, true);
  // Read from the stockpile, since the item's own scale is zeroed next. With a size of 0.5 the
  // item goes from 0 to 0.5 in 0.3 seconds, and Back::Out carries it slightly past 0.5 before it
  // settles.
  float size = stockpile->ItemSize();
  item->GetTransform().SetLocalScale({0, 0, 0});
  Tween::Create(GROW_SECONDS)
      .SetEase(engine::Delegate<float(float)>(&Easing::Back::Out))
      .AddModule(ScaleModule::Get(engine::Vector3{size, size, size}, item->GetGameObject()))
      .Push(UpdateType::Segmented);
  return item;
}

}  // namespace Game::Scripts::Runtime::Interactions
