/*
 * Takes a customer from the queue to payment. Reaching the head place leads through
 * SetHandingPurchases to the ready state, whose event lets the player or an assistant call
 * Interact. That opens a packing record, MoveOnePurchase fills the box step by step, and
 * OnBoxTaken closes the record, moves the queue up and pays the pile. Callbacks and timers carry
 * the record's index, and the customer stays in the queue until its box is taken.
 */
#include "game/customers/cash_desk.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ai_movement.h"
#include "game/characters/player/player.h"
#include "game/common/economy_ledger.h"
#include "game/customers/cashed_amount_container.h"
#include "game/customers/cashier_assistant.h"
#include "game/customers/customer.h"
#include "game/customers/customer_navigation_map.h"
#include "game/customers/handing_box.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CashDesk, "CashDesk");

using corvane::Common::Runtime::DelayedCall;

void CashDesk::OnContentOpened() {
  if (CustomerNavigationMap* map = _customerNavigationMap.Get()) map->AddObject(this);
}

void CashDesk::Start() {
  // As for shelves: no word from content by the frame after the first is no content.
  DelayedCall::WaitForFrame(this, [this] {
    // Content that is still closed also sets _isContentKnown, so a locked desk is not registered
    // here but waits for OnContentOpened.
    if (!_isContentKnown) OnContentOpened();
  });
}

void CashDesk::OnContentLoaded(IOpenableContent* openableContent) {
  _isContentKnown = true;
  if (openableContent && openableContent->IsOpened()) OnContentOpened();
}

// Places run along the queue point's forward axis: with an offset of 0.5, index 3 stands 1.5 away.
// The additional offset is added once, not per place, from its position onwards, which lets the
// line bend aside.
engine::Vector3 CashDesk::GetQueuePosition(std::int32_t index) const {
  const engine::Transform& point = _queuePoint ? _queuePoint->GetTransform() : GetTransform();
  engine::Vector3 position = point.Position() + point.Forward() * (_queueOffset * static_cast<float>(index));
  if (index >= _queueAdditionalOffset.position) position = position + _queueAdditionalOffset.offset;
  return position;
}

void CashDesk::AddCustomerToQueue(Customer* customer) {
  _customersQueue.TryAdd(customer->InstanceId(), engine::Ref<Customer>(customer));
  // The count already includes the newcomer: with two customers waiting it becomes 3, and the
  // newcomer walks to index 2.
  MoveCustomerInQueue(customer, static_cast<std::int32_t>(_customersQueue.Count()) - 1);
}

void CashDesk::MoveCustomerInQueue(Customer* customer, std::int32_t index) {
  Characters::AiMovement* movement = nullptr;
  if (!customer->Owner() || !customer->Owner()->TryGetModule(movement)) return;
  std::function<void()> onArrived;
  // The head alone gets an arrival callback, since reaching any other place changes nothing. It
  // holds a Ref because the customer may be gone before the walk ends.
  if (index == 0) {
    engine::Ref<Customer> ref(customer);
    onArrived = [this, ref] {
      if (Customer* c = ref.Get()) SetHandingPurchases(c);
    };
  }
  if (!movement->SetDestination(GetQueuePosition(index), std::move(onArrived)))
    engine::Log::Error("CashDesk: a queue place cannot be reached", GetGameObject());
}

void CashDesk::RemoveCustomerFromQueue(Customer* customer) {
  _customersQueue.Remove(customer->InstanceId());
  // Sends everyone who remains to their new index; this is how the next customer gets the head's
  // callback and later becomes ready.
  UpdatePositionsInQueue();
}

void CashDesk::UpdatePositionsInQueue() {
  std::int32_t index = 0;
  for (auto [id, ref] : _customersQueue) {
    if (Customer* c = ref.Get()) MoveCustomerInQueue(c, index);
    ++index;
  }
}

// A customer that no longer exists comes out as null, so the list keeps the size of QueueCount and
// callers must check each entry.
void CashDesk::QueuedCustomers(std::vector<Customer*>& out) const {
  out.clear();
  for (auto [id, ref] : _customersQueue) out.push_back(ref.Get());
}

void CashDesk::SetHandingPurchases(Customer* customer) {
  // A customer sent to the head again (the queue re-ordered) while it already waits there or
  // is being served is not made ready a second time.
  if (_readyToHandingCustomer.Get() == customer) return;
  for (const Handing& h : _handings)
    if (h.used && h.customer.Get() == customer) return;
  engine::Ref<Customer> ref(customer);
  // The customer counts as ready when it reports back, not when it arrives. The reference is set
  // before the event, because listeners such as CashierAssistant::TryWork ask IsCanInteract at
  // once.
  customer->PrepareToHandingPurchases([this, ref] {
    if (!ref) return;
    _readyToHandingCustomer = ref;
    _onChangedAccessibility.Invoke();
  });
}

bool CashDesk::IsCanInteract(Character* character) {
  if (!character || !_readyToHandingCustomer) return false;
  Characters::Player* player = nullptr;
  CashierAssistant* assistant = nullptr;
  return character->TryGetModule(player) || character->TryGetModule(assistant);
}

void CashDesk::Interact(Character* character, std::function<void()> onPostInteractCompleted) {
  Characters::Player* player = nullptr;
  if (character && character->TryGetModule(player)) engine::Haptics::Play(_playerInteractHaptic);
  if (Customer* ready = _readyToHandingCustomer.Get()) HandingProcess(ready);
  _readyToHandingCustomer.Reset();
  if (onPostInteractCompleted) onPostInteractCompleted();
}

// Returns an index rather than a reference, because emplace_back may move the records while other
// packings are running. A freed record is reused before the vector grows.
std::size_t CashDesk::AcquireHanding() {
  ++_activeHandings;
  for (std::size_t i = 0; i < _handings.size(); ++i)
    if (!_handings[i].used) {
      _handings[i].used = true;
      return i;
    }
  _handings.emplace_back();
  _handings.back().used = true;
  return _handings.size() - 1;
}

void CashDesk::HandingProcess(Customer* customer) {
  const std::size_t index = AcquireHanding();
  Handing& h = _handings[index];
  h.customer = engine::Ref<Customer>(customer);
  h.prices.clear();
  HandingBox* box = _handingBoxPool.Get();
  const engine::Transform& at = _handingPoint ? _handingPoint->GetTransform() : GetTransform();
  box->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
  h.box = engine::Ref<HandingBox>(box);
  MoveOnePurchase(index);
}

// Packs one purchase and schedules the next: three purchases at a delay of 0.5 go at 0, 0.5 and 1
// second. The last one carries handOver as its callback, so the box is offered to the customer
// once and only after everything has been extracted.
void CashDesk::MoveOnePurchase(std::size_t index) {
  Handing& h = _handings[index];
  Customer* customer = h.customer.Get();
  HandingBox* box = h.box.Get();
  if (!customer || !box) {
    engine::Log::Error("CashDesk: the customer or its box went away while packing", GetGameObject());
    if (box) box->ReturnToPool();
    // The record must still be closed, or it would stay used and counted in _activeHandings for
    // good. Prices gathered so far are still paid out.
    OnBoxTaken(index);
    return;
  }
  auto handOver = [this, index] {
    Handing& record = _handings[index];
    Customer* c = record.customer.Get();
    HandingBox* b = record.box.Get();
    if (c && b) c->TakeHandingBox(b, [this, index] { OnBoxTaken(index); });
  };
  InventorySystem::Stockpile* cart = customer->CartStockpile();
  InventorySystem::WorldItem* item = nullptr;
  // An empty or missing cart skips packing, and the customer gets the box as it is, so the queue
  // can still move on.
  if (!cart || !cart->ExtractItem(item, nullptr) || !item) {
    handOver();
    return;
  }
  const InventorySystem::WorldItemTypeProperty* property = item->ItemType();
  const InventorySystem::WorldItemType* type = property ? property->Value().Get() : nullptr;
  // A purchase with no type or no positive cost is packed like the others but brings no banknote
  // and is not counted as sold.
  if (type && type->cost > 0) {
    h.prices.push_back(type->cost);
    EconomyLedger::GoodsSold();
  }
  // Read after the extraction, so it tells whether anything is left besides the item in hand.
  const bool more = cart->HasItems();
  box->HandObject(item, more ? std::function<void()>() : std::function<void()>(handOver));
  if (more) DelayedCall::WaitForSeconds(this, _handingPurchaseDelay, [this, index] { MoveOnePurchase(index); });
}

void CashDesk::OnBoxTaken(std::size_t index) {
  Handing& h = _handings[index];
  if (Customer* customer = h.customer.Get()) {
    RemoveCustomerFromQueue(customer);
    EconomyLedger::CustomerServed();
  }
  CashedAmountContainer* pile = _itemsContainer.Get();
  // Each price is paid in separately, from the last to the first: prices 5 and 3 add 3, then 5,
  // raising the cash by 8 with two attempts to add a banknote. Emptying the list leaves the record
  // ready for reuse.
  while (!h.prices.empty()) {
    if (pile) pile->SpawnItemAndCashIfOutRange(h.prices.back());
    h.prices.pop_back();
  }
  h.customer.Reset();
  h.box.Reset();
  h.used = false;
  --_activeHandings;
}

}  // namespace Game::Scripts::Runtime::Customers
