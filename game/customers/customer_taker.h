// The customers' side of a shelf (its ItemsContainer, whose putter's filter is the good sold): its standing slots (the active descendants of _slotsParent,
// in hierarchy order), the customers that have the shelf on their list with the slot each
// reserved, and the handing out of the shelf's goods: one item per _takeDelay in total,
// shared in turn among the customers standing at the shelf. It tries again whenever the
// shelf gets an item (the player restocking it) and when debug taking is switched on, which
// makes an empty shelf hand out new items of its type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ordered_map.h"
#include "game/common/economy_holdings.h"
#include "game/common/openable_content.h"
#include "mvvm/value_provider.h"

namespace Game::Scripts::Runtime::InventorySystem {
class WorldItem;
class WorldItemType;
class WorldItemTypeProperty;
class Stockpile;
}  // namespace Game::Scripts::Runtime::InventorySystem

namespace Game::Scripts::Runtime::Interactions {
class ItemsContainer;
}

namespace Game::Scripts::Runtime::Customers {

class Customer;
class CustomerNavigationMap;

class CustomerTaker : public engine::Component, public IOpenableContentReceiver, public IEconomyShelf {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_wishWeight", &CustomerTaker::_wishWeight)
        .Add("_customerNavigationMap", &CustomerTaker::_customerNavigationMap)
        .Add("_itemsContainer", &CustomerTaker::_itemsContainer)
        .Add("_takeDelay", &CustomerTaker::_takeDelay)
        .Add("_slotsParent", &CustomerTaker::_slotsParent);
  }

  float WishWeight() const { return _wishWeight; }
  [[nodiscard]] bool HasEmptySlot() const { return _requireCustomers.Count() < _slots.size(); }
  // Reserves the first free slot, in slot order, for customer.
  void AddRequire(Customer* customer);
  void RemoveRequire(Customer* customer);
  // The slot reserved for customer, or null.
  [[nodiscard]] engine::GameObject* GetSlotTransform(const Customer* customer) const;
  // The shelf's item type (its putter's filter), or null.
  [[nodiscard]] const InventorySystem::WorldItemType* GetSlotType() const;
  void TryExtractItem();
  // Authoring check: false with "null container" or "Container not exist ContainerPlayerPutter".
  [[nodiscard]] bool IsValidContainer(std::string& error) const;

  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;

  static bool DebugTaking() { return _debugTaking; }
  static void SetDebugTaking(bool on);
  static engine::Event<bool>& onChangedDebugTaking();

  std::size_t SlotsCount() const { return _slots.size(); }
  std::size_t RequireCount() const { return _requireCustomers.Count(); }
  bool IsCanTake() const { return _isCanTake; }
  InventorySystem::Stockpile* ShelfStockpile() const;
  std::int64_t GoodsOnShelf() const override;
  Interactions::ItemsContainer* Container() const { return _itemsContainer.Get(); }

 protected:
  void Awake() override;
  // A shelf that belongs to no purchasable content is open from the start and registers then.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Require {
    engine::Ref<Customer> customer;
    engine::Ref<engine::GameObject> slot;
  };

  void OnChangedStockpile(bool isAdded, InventorySystem::WorldItem* item);
  void OnChangedDebug(bool isOn);
  void CollectSlots(engine::GameObject* parent);
  float TakeDelay() const;

  float _wishWeight = 1;
  engine::Ref<CustomerNavigationMap> _customerNavigationMap;
  engine::Ref<Interactions::ItemsContainer> _itemsContainer;
  corvane::MVVM::Runtime::ValueProvider<float> _takeDelay{0.5f};
  engine::Ref<engine::GameObject> _slotsParent;
  std::vector<engine::Ref<engine::GameObject>> _slots;
  engine::OrderedMap<std::uint64_t, Require> _requireCustomers;
  std::int32_t _selectedCustomerIndex = 0;
  bool _isCanTake = true;
  bool _registered = false;
  bool _isContentKnown = false;
  engine::Ref<InventorySystem::Stockpile> _watched;
  // Recycled by every hand-out.
  std::vector<Customer*> _recipients;

  static inline bool _debugTaking = false;
};

}  // namespace Game::Scripts::Runtime::Customers
