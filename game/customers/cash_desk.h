// The cash desk: customers with a complete list queue in front of it, the first turns to the
// counter and is ready; the player (or the cashier assistant) standing at the desk starts the
// packing of that customer's purchases, one per _handingPurchaseDelay, into a box from the
// desk's pool. When the customer holds the box the queue moves up and each priced purchase
// adds its price to the money pile's cash, with one more banknote (none when the pile is full).
//
// The queue is an ordered set: a customer who joins after a departure takes the departed
// customer's place in set order, so it is sent to the last place when it joins but to the
// place of its set position at the next re-ordering.
//
// Packings run on their own: serving clears the ready customer at once, so the next one can
// be served while the box of the previous is still filling. Each packing keeps its prices in a
// recycled record of the desk.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ordered_map.h"
#include "engine/platform/haptics.h"
#include "game/common/interaction.h"
#include "game/common/openable_content.h"
#include "pooling/pool_object_reference.h"

namespace Game::Scripts::Runtime::Customers {

class CashedAmountContainer;
class Customer;
class CustomerNavigationMap;
class HandingBox;

struct QueueAdditionalOffset {
  std::int32_t position = 0;
  engine::Vector3 offset;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("position", &QueueAdditionalOffset::position).Add("offset", &QueueAdditionalOffset::offset);
  }
};

class CashDesk : public engine::Component, public IInteraction, public IOpenableContentReceiver {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_customerNavigationMap", &CashDesk::_customerNavigationMap)
        .Add("_itemsContainer", &CashDesk::_itemsContainer)
        .Add("_playerInteractHaptic", &CashDesk::_playerInteractHaptic)
        .Add("_queuePoint", &CashDesk::_queuePoint)
        .Add("_queueOffset", &CashDesk::_queueOffset)
        .Add("_queueAdditionalOffset", &CashDesk::_queueAdditionalOffset)
        .Add("_handingPoint", &CashDesk::_handingPoint)
        .Add("_handingPurchaseDelay", &CashDesk::_handingPurchaseDelay)
        .Add("_handingBoxPool", &CashDesk::_handingBoxPool);
  }

  // IOpenableContentReceiver: the desk registers with the map once bought.
  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;

  [[nodiscard]] engine::Vector3 GetQueuePosition(std::int32_t index) const;
  void AddCustomerToQueue(Customer* customer);
  void MoveCustomerInQueue(Customer* customer, std::int32_t index);
  void RemoveCustomerFromQueue(Customer* customer);
  void UpdatePositionsInQueue();
  void SetHandingPurchases(Customer* customer);

  // IInteraction.
  engine::Event<>& onChangedAccessibility() override { return _onChangedAccessibility; }
  engine::Event<IInteraction*>& onHardUnregister() override { return _onHardUnregister; }
  [[nodiscard]] bool IsCanInteract(Character* character) override;
  void Interact(Character* character, std::function<void()> onPostInteractCompleted) override;
  void StopInteract(Character*) override {}

  CashedAmountContainer* MoneyPile() const { return _itemsContainer.Get(); }
  Customer* ReadyToHandingCustomer() const { return _readyToHandingCustomer.Get(); }
  // The queued customers in set order.
  void QueuedCustomers(std::vector<Customer*>& out) const;
  std::size_t QueueCount() const { return _customersQueue.Count(); }
  std::int32_t ActiveHandings() const { return _activeHandings; }

 protected:
  // A desk that belongs to no purchasable content is open from the start and registers then.
  void Start() override;

 private:
  struct Handing {
    engine::Ref<Customer> customer;
    engine::Ref<HandingBox> box;
    std::vector<std::int32_t> prices;
    bool used = false;
  };

  void HandingProcess(Customer* customer);
  void MoveOnePurchase(std::size_t handing);
  void OnBoxTaken(std::size_t handing);
  std::size_t AcquireHanding();

  engine::Ref<CustomerNavigationMap> _customerNavigationMap;
  engine::Ref<CashedAmountContainer> _itemsContainer;
  engine::HapticPreset _playerInteractHaptic = engine::HapticPreset::LightImpact;
  engine::Ref<engine::GameObject> _queuePoint;
  float _queueOffset = 0.5f;
  QueueAdditionalOffset _queueAdditionalOffset;
  engine::Ref<engine::GameObject> _handingPoint;
  float _handingPurchaseDelay = 0.5f;
  corvane::Pooling::Runtime::PoolObjectReference<HandingBox> _handingBoxPool;

  engine::OrderedMap<std::uint64_t, engine::Ref<Customer>> _customersQueue;
  engine::Ref<Customer> _readyToHandingCustomer;
  std::vector<Handing> _handings;
  std::int32_t _activeHandings = 0;
  bool _isContentKnown = false;
  engine::Event<> _onChangedAccessibility;
  engine::Event<IInteraction*> _onHardUnregister;
};

}  // namespace Game::Scripts::Runtime::Customers
