// The customers' view of the running level, a data asset shared across scenes: the shelves
// they may shop at (in registration order), the item types the level produces (announced by
// opened sources and never forgotten), the cash desks, the door, and three progression
// curves that scale the crowd and the shopping lists with the number of shelves.
//
// Drawing a list is a weighted draw over cumulative weights: c[i] is the running sum of the
// wish weights of the drawable shelves (an available type and a free slot), 0 for the others;
// r from 0.01 to max c picks the first i with c[i] >= r; the picked shelf leaves the sums, so it
// is not drawn twice and the others keep their chances.
//
// GetNearestCashDeskOnFloor picks the desk whose height is closest to the customer's (ties in
// registration order), so a customer pays on its own floor when the floor has a desk.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/asset.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ordered_map.h"
#include "game/common/available_items.h"
#include "game/customers/progression_data.h"
#include "game/customers/shopping_list.h"

namespace Game::Scripts::Runtime::InventorySystem {
class WorldItemType;
}

namespace Game::Scripts::Runtime::Customers {

class CustomerTaker;
class CashDesk;

class CustomerNavigationMap : public engine::Asset, public IAvailableItems {
 public:
  using WorldItemType = InventorySystem::WorldItemType;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_wishTypes", &CustomerNavigationMap::_wishTypes)
        .Add("_wishItems", &CustomerNavigationMap::_wishItems)
        .Add("_customers", &CustomerNavigationMap::_customers);
  }

  void AddObject(CustomerTaker* taker);
  void AddObject(CashDesk* cashDesk);
  // Raises onAnyAdded also when the type was announced before.
  void AddAvailableItem(const WorldItemType* worldItemType) override;
  void SetLevelExitPoint(engine::GameObject* exitPoint) { _levelExitPoint = engine::Ref<engine::GameObject>(exitPoint); }
  engine::GameObject* LevelExitPoint() const { return _levelExitPoint.Get(); }
  // Forgets shelves, desks and the door; announced types stay.
  void Clear();

  [[nodiscard]] std::int32_t ExpectedCustomersCount() const;
  [[nodiscard]] bool HasAvailableTakers() const;
  [[nodiscard]] bool IsAvailableItem(const WorldItemType* worldItemType) const;

  [[nodiscard]] ShoppingList CreateShoppingList();
  [[nodiscard]] ShoppingList CreateShoppingList(std::int32_t itemsCount);
  [[nodiscard]] ShoppingList CreateShoppingList(std::int32_t typesCount, std::int32_t itemsCount);

  [[nodiscard]] CashDesk* GetNearestCashDeskOnFloor(const engine::Vector3& position) const;

  [[nodiscard]] std::int32_t WishTypes(std::int32_t takersCount) const { return _wishTypes.GetValue(static_cast<float>(takersCount)); }
  [[nodiscard]] std::int32_t WishItems(std::int32_t takersCount) const { return _wishItems.GetValue(static_cast<float>(takersCount)); }
  std::int32_t TakersCount() const { return static_cast<std::int32_t>(_customerTakers.size()); }
  const std::vector<engine::Ref<CustomerTaker>>& CustomerTakers() const { return _customerTakers; }
  std::size_t CashDesksCount() const { return _cashDesks.Count(); }

  void SetCurves(ProgressionData wishTypes, ProgressionData wishItems, ProgressionData customers) {
    _wishTypes = std::move(wishTypes);
    _wishItems = std::move(wishItems);
    _customers = std::move(customers);
  }

  // The steps of the weighted draw, on the cumulative weights c.
  // The first index with c[i] >= r among the positive entries, or -1.
  [[nodiscard]] static int PickIndex(const std::vector<float>& c, float r);
  // c[i] = 0 and weight off every later positive c[j].
  static void RemoveWeight(std::vector<float>& c, int i, float weight);
  // The count wanted of a drawn shelf: max(1, nearest(weight * a)).
  [[nodiscard]] static std::int32_t WantedCount(float wishWeight, std::int32_t a);

  // Raised when a shelf or an available type is added.
  engine::Event<> onAnyAdded;

 private:
  // A shelf customers can be sent to now: its type is produced and it has a free slot.
  [[nodiscard]] bool IsDrawable(const CustomerTaker& taker) const;

  ProgressionData _wishTypes;
  ProgressionData _wishItems;
  ProgressionData _customers;
  std::vector<engine::Ref<const WorldItemType>> _availableItems;
  engine::Ref<engine::GameObject> _levelExitPoint;
  std::vector<engine::Ref<CustomerTaker>> _customerTakers;
  engine::OrderedMap<std::uint64_t, engine::Ref<CashDesk>> _cashDesks;
  // Recycled by every draw.
  std::vector<float> _cumulative;
};

}  // namespace Game::Scripts::Runtime::Customers
