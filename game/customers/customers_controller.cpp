/*
 * Runs the customer population as a loop: a taker added to the map or a customer going home calls
 * TrySpawnCustomer, which checks the limits and schedules SpawnCustomer, while its timer reopens
 * the gate and tries again. _customers holds each customer from a successful spawn until
 * ReturnCustomer, and its count is what the limit is measured against. The onExitFromLevel
 * subscription covers the same span, so entry and subscription must be added and removed together.
 */
#include "game/customers/customers_controller.h"

#include "core/delayed_calls/delayed_call.h"
#include "engine/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/characters/ai_movement.h"
#include "game/common/economy_ledger.h"
#include "game/customers/customer.h"
#include "game/customers/customer_navigation_map.h"
#include "game/tutorial/sequence_branch.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CustomersController, "CustomersController");

using corvane::Common::Runtime::DelayedCall;

void CustomersController::Awake() {
  if (CustomerNavigationMap* map = _customerNavigationMap.Get()) {
    map->Clear();
    map->SetLevelExitPoint(_spawnPoint.Get());
  }
}

void CustomersController::OnEnable() {
  if (CustomerNavigationMap* map = _customerNavigationMap.Get()) {
    map->onAnyAdded.Add<&CustomersController::OnAddedCustomerTakers>(this);
    // Remembers the map actually subscribed to, so OnDisable detaches from that one even if
    // _customerNavigationMap has been pointed elsewhere since.
    _subscribed = _customerNavigationMap;
  }
}

void CustomersController::OnDisable() {
  if (CustomerNavigationMap* map = _subscribed.Get()) map->onAnyAdded.Remove<&CustomersController::OnAddedCustomerTakers>(this);
  _subscribed.Reset();
}

void CustomersController::OnDestroy() {
  std::vector<engine::Ref<Customer>> present;
  for (auto [id, ref] : _customers)
    if (Customer* customer = ref.Get()) {
      // Detached here because the customer outlives this controller and must not call back into
      // it.
      customer->onExitFromLevel.Remove<&CustomersController::ReturnCustomer>(this);
      present.push_back(ref);
    }
  _customers.Clear();
  // Still in the store as it closes: neither served out of the door nor inside any more.
  EconomyLedger::CustomersSentHome(static_cast<std::int64_t>(present.size()));
  // Released on the next frame, not inside the destruction pass of the scene that is going.
  corvane::Pooling::Runtime::UniversalPoolObject* pool = _customerPool.Pool();
  if (!pool || present.empty()) return;
  // Captures the pool and the refs by value, not this, because the controller is gone when the
  // callback runs. Each ref is tested again, since a customer may be destroyed during the wait.
  DelayedCall::WaitForFrame([pool, present] {
    for (const auto& ref : present)
      if (Customer* customer = ref.Get()) pool->Release(customer);
  });
}

bool CustomersController::IsTutorialRunning() const {
  const Sequencer::SequenceBranch* sequence = _tutorialSequence.Get();
  return sequence && !sequence->IsCompleted();
}

void CustomersController::TrySpawnCustomer() {
  CustomerNavigationMap* map = _customerNavigationMap.Get();
  if (!_isCanSpawnCustomer || !map) return;
  // With 3 customers expected, 2 present pass and 3 stop here. A refused call starts no timer, so
  // the next attempt has to come from an added taker or a returned customer.
  if (static_cast<std::int32_t>(_customers.Count()) >= map->ExpectedCustomersCount() || !map->HasAvailableTakers()) return;
  // Closed before anything is scheduled, so several triggers within the delay, such as takers
  // added together, give one spawn. The timer's retry then fills the store one customer per delay.
  _isCanSpawnCustomer = false;
  DelayedCall::WaitForFrame(this, [this] { SpawnCustomer(); });
  DelayedCall::WaitForSeconds(this, _delaySpawnCustomers, [this] {
    _isCanSpawnCustomer = true;
    TrySpawnCustomer();
  });
}

void CustomersController::SpawnCustomer() {
  CustomerNavigationMap* map = _customerNavigationMap.Get();
  if (!map || !map->HasAvailableTakers()) return;  // the shelves filled up with reservations meanwhile
  Customer* customer = _customerPool.Get();
  if (!customer) return;
  engine::GameObject* object = customer->GetGameObject();
  auto* character = object->GetComponent<Character>();
  if (character) character->ForceInit();
  // Without a spawn point the customer appears where the controller itself stands.
  const engine::Vector3 at = _spawnPoint ? _spawnPoint->GetTransform().Position() : GetTransform().Position();
  object->GetTransform().SetPosition(at);
  Characters::AiMovement* movement = nullptr;
  if (character && character->TryGetModule(movement)) {
    movement->SetActiveAI(true);
    if (engine::NavMeshAgent* agent = movement->Agent()) agent->Warp(at);
  }
  ShoppingList list = IsTutorialRunning() ? map->CreateShoppingList(1) : map->CreateShoppingList();
  // Nothing has been subscribed, counted or stored yet, so an empty list needs no undoing beyond
  // the release.
  if (list.Empty()) {
    _customerPool.Release(customer);
    return;
  }
  customer->onExitFromLevel.Add<&CustomersController::ReturnCustomer>(this);
  // Stored before Setup and onSpawned, so listeners already find the new customer in the count.
  _customers.TryAdd(customer->InstanceId(), engine::Ref<Customer>(customer));
  ++_spawned;
  EconomyLedger::CustomerSpawned();
  customer->Setup(map, std::move(list));
  onSpawned.Invoke(customer);
}

void CustomersController::ReturnCustomer(Customer* customer) {
  // Has to precede TrySpawnCustomer: with 3 expected and 3 present, the count drops to 2 and the
  // check can pass. If the gate is still closed, that call does nothing and the running timer
  // tries later.
  _customers.Remove(customer->InstanceId());
  customer->onExitFromLevel.Remove<&CustomersController::ReturnCustomer>(this);
  ++_returned;
  _customerPool.Release(customer);
  TrySpawnCustomer();
}

void CustomersController::Customers(std::vector<Customer*>& out) const {
  out.clear();
  // A customer destroyed while still in the set gives a null pointer here, so callers test each
  // element.
  for (auto [id, ref] : _customers) out.push_back(ref.Get());
}

}  // namespace Game::Scripts::Runtime::Customers
