// Customers: the people who shop in the store (customer, cart, handing box, the request bubble
// through the world canvas), the customers' side of shelves, the cash desks with their money
// piles and the hired cashier, all tied together by the level's navigation map. This
// controller is the area's entry point in a level.
//
// Keeps the store populated: while fewer customers are present than the navigation map
// expects and some shelf can take one, a customer is spawned at the door (on the next frame),
// then the spawn gate stays closed for _delaySpawnCustomers seconds. A customer leaving
// through the door goes back to its pool and makes room for the next.
//
// The controller owns the level start of the map: when its object is created the map forgets
// the previous level's shelves and desks and takes the spawn point as its door.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ordered_map.h"
#include "pooling/pool_object_reference.h"

namespace Game::Scripts::Runtime::Sequencer {
class SequenceBranch;
}

namespace Game::Scripts::Runtime::Customers {

class Customer;
class CustomerNavigationMap;

class CustomersController : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_customerNavigationMap", &CustomersController::_customerNavigationMap)
        .Add("_customerPool", &CustomersController::_customerPool)
        .Add("_spawnPoint", &CustomersController::_spawnPoint)
        .Add("_delaySpawnCustomers", &CustomersController::_delaySpawnCustomers)
        .Add("_tutorialSequence", &CustomersController::_tutorialSequence);
  }

  void TrySpawnCustomer();
  void SpawnCustomer();
  void ReturnCustomer(Customer* customer);

  std::size_t CustomersCount() const { return _customers.Count(); }
  // The customers present, in set order.
  void Customers(std::vector<Customer*>& out) const;
  bool IsCanSpawnCustomer() const { return _isCanSpawnCustomer; }
  std::int64_t SpawnedCount() const { return _spawned; }
  std::int64_t ReturnedCount() const { return _returned; }
  CustomerNavigationMap* NavigationMap() const { return _customerNavigationMap.Get(); }
  // Raised for each new customer after its Setup.
  engine::Event<Customer*> onSpawned;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The customers of a store that goes away go back to their pool (which outlives levels) on
  // the next frame, no longer heard by this controller.
  void OnDestroy() override;

 private:
  void OnAddedCustomerTakers() { TrySpawnCustomer(); }
  // The tutorial is running: its sequence object exists and is not completed.
  [[nodiscard]] bool IsTutorialRunning() const;

  engine::Ref<CustomerNavigationMap> _customerNavigationMap;
  corvane::Pooling::Runtime::PoolObjectReference<Customer> _customerPool;
  engine::Ref<engine::GameObject> _spawnPoint;
  float _delaySpawnCustomers = 1;
  engine::Ref<Sequencer::SequenceBranch> _tutorialSequence;
  bool _isCanSpawnCustomer = true;
  engine::OrderedMap<std::uint64_t, engine::Ref<Customer>> _customers;
  engine::Ref<CustomerNavigationMap> _subscribed;
  std::int64_t _spawned = 0;
  std::int64_t _returned = 0;
};

}  // namespace Game::Scripts::Runtime::Customers
