/*
 * Hands a shelf's goods to the customers standing at it and registers the shelf with the
 * navigation map once it is open. AddRequire reserves a slot early, but a customer becomes a
 * recipient when its IsReached confirms it stands here. TryExtractItem is started by an arriving
 * customer, by restocking or by debug taking, and then repeats itself on a timer until goods or
 * recipients run out. _isCanTake keeps these starts from overlapping, so they share one item per
 * delay.
 */
#include "game/customers/customer_taker.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/customers/customer.h"
#include "game/customers/customer_navigation_map.h"
#include "game/interactions/container_player_putter.h"
#include "game/interactions/items_container.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CustomerTaker, "CustomerTaker");

using corvane::Common::Runtime::DelayedCall;

namespace {
// A putter with an enabled filter: the only container that names the good it holds.
bool IsPutter(Interactions::ItemsContainer& container) {
  // A putter whose filter is off counts as none, so GetSlotType gives null and the navigation map
  // does not send customers here.
  auto* putter = container.TryGetInteract<Interactions::ContainerPlayerPutter>();
  return putter && putter->itemFilter.enabled;
}
}  // namespace

engine::Event<bool>& CustomerTaker::onChangedDebugTaking() {
  static engine::Event<bool> event;
  return event;
}

void CustomerTaker::SetDebugTaking(bool on) {
  // The flag is set before the event, because the listening shelves read it in TryExtractItem.
  _debugTaking = on;
  onChangedDebugTaking().Invoke(on);
}

void CustomerTaker::Awake() {
  // OnEnable finds the stockpile through this reference, so it has to be filled in before that.
  if (!_itemsContainer)
    _itemsContainer = engine::Ref<Interactions::ItemsContainer>(GetGameObject()->GetComponent<Interactions::ItemsContainer>());
  _slots.clear();
  if (engine::GameObject* parent = _slotsParent.Get()) CollectSlots(parent);
}

// Walks depth first: A with child A1, then B, gives the slots A, A1, B. An inactive object is
// skipped with everything below it.
void CustomerTaker::CollectSlots(engine::GameObject* parent) {
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::GameObject* child = parent->Child(i);
    if (!child->ActiveSelf()) continue;
    _slots.emplace_back(child);
    CollectSlots(child);
  }
}

void CustomerTaker::OnEnable() {
  if (InventorySystem::Stockpile* stockpile = ShelfStockpile()) {
    stockpile->onChangedItems.Add<&CustomerTaker::OnChangedStockpile>(this);
    _watched = engine::Ref<InventorySystem::Stockpile>(stockpile);
  }
  onChangedDebugTaking().Add<&CustomerTaker::OnChangedDebug>(this);
}

void CustomerTaker::OnDisable() {
  // Unsubscribes from the remembered stockpile, which stays right even if the container would now
  // return another.
  if (InventorySystem::Stockpile* stockpile = _watched.Get()) stockpile->onChangedItems.Remove<&CustomerTaker::OnChangedStockpile>(this);
  _watched.Reset();
  onChangedDebugTaking().Remove<&CustomerTaker::OnChangedDebug>(this);
}

InventorySystem::Stockpile* CustomerTaker::ShelfStockpile() const {
  Interactions::ItemsContainer* container = _itemsContainer.Get();
  return container ? container->ContainerStockpile() : nullptr;
}

std::int64_t CustomerTaker::GoodsOnShelf() const {
  InventorySystem::Stockpile* shelf = ShelfStockpile();
  return shelf ? shelf->ContainsCount() : 0;
}

const InventorySystem::WorldItemType* CustomerTaker::GetSlotType() const {
  Interactions::ItemsContainer* container = _itemsContainer.Get();
  return container && IsPutter(*container) ? container->GetItemType() : nullptr;
}

bool CustomerTaker::IsValidContainer(std::string& error) const {
  Interactions::ItemsContainer* container = _itemsContainer.Get();
  if (!container) {
    error = "null container";
    return false;
  }
  if (!IsPutter(*container)) {
    error = "Container not exist ContainerPlayerPutter";
    return false;
  }
  return true;
}

void CustomerTaker::Start() {
  // The level's restoring pass tells content receivers in its own first frame; a shelf that has
  // heard nothing by the next one belongs to no content.
  DelayedCall::WaitForFrame(this, [this] {
    if (!_isContentKnown) OnContentOpened();
  });
}

// Takes the first slot that no reservation holds: with slots 0 and 2 taken, slot 1. When all are
// taken the customer gets no entry, and GetSlotTransform returns null for it.
void CustomerTaker::AddRequire(Customer* customer) {
  for (const auto& slot : _slots) {
    bool taken = false;
    for (auto [id, require] : _requireCustomers)
      if (require.slot.Get() == slot.Get()) taken = true;
    if (taken) continue;
    _requireCustomers.Set(customer->InstanceId(), Require{engine::Ref<Customer>(customer), slot});
    return;
  }
  engine::Log::Error("CustomerTaker: no free slot for another customer", GetGameObject());
}

void CustomerTaker::RemoveRequire(Customer* customer) { _requireCustomers.Remove(customer->InstanceId()); }

engine::GameObject* CustomerTaker::GetSlotTransform(const Customer* customer) const {
  const Require* require = _requireCustomers.TryGet(customer->InstanceId());
  return require ? require->slot.Get() : nullptr;
}

float CustomerTaker::TakeDelay() const { return _takeDelay.Value(); }

// The early returns leave _isCanTake true, so the next arrival or restock can start the hand-out
// again.
void CustomerTaker::TryExtractItem() {
  if (!_isCanTake) return;
  InventorySystem::Stockpile* stockpile = ShelfStockpile();
  if (!stockpile) return;
  if (!stockpile->HasItems() && !_debugTaking) return;
  // Recipients are copied out of the map first, since a customer that gets its last item calls
  // RemoveRequire on this shelf.
  _recipients.clear();
  for (auto [id, require] : _requireCustomers)
    if (Customer* c = require.customer.Get(); c && c->IsReached(this)) _recipients.push_back(c);
  if (_recipients.empty()) return;

  _isCanTake = false;
  const auto count = static_cast<std::int32_t>(_recipients.size());
  // The number of recipients changes between hand-outs, so the turn is wrapped to the current
  // count. After index 2 of 3 the next turn is 3; if two customers remain, 3 % 2 picks index 1.
  const std::int32_t k = ((_selectedCustomerIndex % count) + count) % count;
  _selectedCustomerIndex = k + 1;

  InventorySystem::WorldItem* item = nullptr;
  // Reached with an empty shelf when debug taking is on. The replacement item is placed at the
  // stockpile at full scale, so it starts from the shelf like a real one.
  if (!stockpile->ExtractItem(item, nullptr) || !item) {
    item = nullptr;
    if (InventorySystem::WorldItemTypeProperty* member = _itemsContainer->GetItemTypeMember()) item = member->GetItem();
    if (item) {
      item->GetTransform().SetPosition(stockpile->GetTransform().Position());
      item->GetTransform().SetLocalScale(engine::Vector3::One());
    }
  }
  Characters::InventoryModule* inventory = nullptr;
  if (item && _recipients[static_cast<std::size_t>(k)]->Owner()->TryGetModule(inventory)) inventory->Add(item);
  // The delay belongs to the shelf, not the customer: at 0.5 s, two customers get an item each per
  // second. It also runs when nothing could be handed over.
  DelayedCall::WaitForSeconds(this, TakeDelay(), [this] {
    _isCanTake = true;
    TryExtractItem();
  });
}

// Removals are ignored, as they bring no goods to hand out.
void CustomerTaker::OnChangedStockpile(bool isAdded, InventorySystem::WorldItem*) {
  if (isAdded) TryExtractItem();
}

void CustomerTaker::OnChangedDebug(bool isOn) {
  if (isOn) TryExtractItem();
}

// Registers once, however often it is called. The flag is set only when a map exists, so a call
// without one does not block a later registration.
void CustomerTaker::OnContentOpened() {
  if (_registered) return;
  if (CustomerNavigationMap* map = _customerNavigationMap.Get()) {
    _registered = true;
    map->AddObject(this);
  }
}

void CustomerTaker::OnContentLoaded(IOpenableContent* openableContent) {
  // Set even when the content is still closed, so the fallback in Start does not register the
  // shelf early; it then waits for OnContentOpened.
  _isContentKnown = true;
  if (openableContent && openableContent->IsOpened()) OnContentOpened();
}

}  // namespace Game::Scripts::Runtime::Customers
