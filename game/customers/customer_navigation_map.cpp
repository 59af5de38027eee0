/*
 * Answers three questions from the registered shelves, desks and item types: how many customers to
 * expect, what one of them should buy, and which desk it should pay at. The shorter
 * CreateShoppingList overloads fill in the missing counts from the curves and end in the two-count
 * one, which draws with PickIndex, RemoveWeight and WantedCount. Its result depends on the slots
 * reserved at the moment of the call.
 */
#include "game/customers/customer_navigation_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/random.h"
#include "engine/transform.h"
#include "engine/type_registration.h"
#include "game/customers/cash_desk.h"
#include "game/customers/customer_taker.h"
#include "game/inventory/world_item_type.h"

namespace Game::Scripts::Runtime::Customers {

ENGINE_REGISTER_TYPE(CustomerNavigationMap, "CustomerNavigationMap");

void CustomerNavigationMap::AddObject(CustomerTaker* taker) {
  _customerTakers.emplace_back(taker);
  onAnyAdded.Invoke();
}

void CustomerNavigationMap::AddObject(CashDesk* cashDesk) {
  // Desks are keyed by instance id, so adding one twice keeps a single entry; onAnyAdded is not
  // raised for them.
  if (cashDesk) _cashDesks.TryAdd(cashDesk->InstanceId(), engine::Ref<CashDesk>(cashDesk));
}

void CustomerNavigationMap::AddAvailableItem(const WorldItemType* worldItemType) {
  if (worldItemType && !IsAvailableItem(worldItemType)) _availableItems.emplace_back(worldItemType);
  onAnyAdded.Invoke();
}

bool CustomerNavigationMap::IsAvailableItem(const WorldItemType* worldItemType) const {
  if (!worldItemType) return false;
  return std::any_of(_availableItems.begin(), _availableItems.end(),
                     [worldItemType](const engine::Ref<const WorldItemType>& t) { return t.Get() == worldItemType; });
}

void CustomerNavigationMap::Clear() {
  _customerTakers.clear();
  _cashDesks.Clear();
  _levelExitPoint.Reset();
}

// Counts a shelf of an available type even when its slots are taken, unlike IsDrawable, so the
// figure does not shrink as customers reserve slots.
std::int32_t CustomerNavigationMap::ExpectedCustomersCount() const {
  std::int32_t available = 0;
  for (const auto& taker : _customerTakers)
    if (taker && IsAvailableItem(taker->GetSlotType())) ++available;
  return _customers.GetValue(static_cast<float>(available));
}

bool CustomerNavigationMap::IsDrawable(const CustomerTaker& taker) const {
  return IsAvailableItem(taker.GetSlotType()) && taker.HasEmptySlot();
}

bool CustomerNavigationMap::HasAvailableTakers() const {
  return std::any_of(_customerTakers.begin(), _customerTakers.end(),
                     [this](const engine::Ref<CustomerTaker>& t) { return t && IsDrawable(*t); });
}

ShoppingList CustomerNavigationMap::CreateShoppingList() { return CreateShoppingList(WishItems(TakersCount()) + 1); }

ShoppingList CustomerNavigationMap::CreateShoppingList(std::int32_t itemsCount) {
  const std::int32_t n = TakersCount();
  // The cap counts registered shelves, drawable or not, so there can be more draws than shelves to
  // pick; the surplus draws add nothing.
  const std::int32_t typesCount = std::min(engine::Random::Range(1, WishTypes(n) + 1), n);
  return CreateShoppingList(typesCount, itemsCount);
}

// With drawable shelves of weights 1, 2 and 3, c is {1, 3, 6}. r = 2.5 picks index 1, and removing
// its weight leaves {1, 0, 4}, where the same r would pick index 2. Once no positive entry is left
// PickIndex gives -1, so the list can end up shorter than typesCount, or empty.
ShoppingList CustomerNavigationMap::CreateShoppingList(std::int32_t typesCount, std::int32_t itemsCount) {
  std::vector<float>& c = _cumulative;
  c.assign(_customerTakers.size(), 0.0f);
  float sum = 0;
  for (std::size_t i = 0; i < _customerTakers.size(); ++i) {
    const CustomerTaker* taker = _customerTakers[i].Get();
    if (taker && IsDrawable(*taker)) {
      sum += taker->WishWeight();
      c[i] = sum;
    }
  }
  ShoppingList list;
  for (std::int32_t draw = 0; draw < typesCount; ++draw) {
    const float maxC = c.empty() ? 0.0f : *std::max_element(c.begin(), c.end());
    const int i = PickIndex(c, engine::Random::Range(0.01f, maxC));
    if (i < 0) continue;
    CustomerTaker* taker = _customerTakers[static_cast<std::size_t>(i)].Get();
    // itemsCount bounds the draw for one shelf, not the total of the list.
    const std::int32_t a = engine::Random::Range(1, itemsCount);
    list.AddTaker(taker, WantedCount(taker->WishWeight(), a));
    RemoveWeight(c, i, taker->WishWeight());
  }
  return list;
}

int CustomerNavigationMap::PickIndex(const std::vector<float>& c, float r) {
  // A zero entry is a shelf that is not drawable, whatever r is.
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i] > 0 && c[i] >= r) return static_cast<int>(i);
  return -1;
}

void CustomerNavigationMap::RemoveWeight(std::vector<float>& c, int i, float weight) {
  c[static_cast<std::size_t>(i)] = 0;
  for (std::size_t j = static_cast<std::size_t>(i) + 1; j < c.size(); ++j)
    if (c[j] > 0) c[j] -= weight;
}

// The minimum of 1 keeps a drawn shelf from wanting nothing: weight 0.2 with a = 2 gives 0.4,
// which rounds to 0 and becomes 1.
std::int32_t CustomerNavigationMap::WantedCount(float wishWeight, std::int32_t a) {
  return std::max<std::int32_t>(1, NearestEven(wishWeight * static_cast<float>(a)));
}

// Compares height alone: for a customer at 3 and desks at 0 and 4 the distances are 3 and 1, so
// the second wins. Returns null when no live desk is registered.
CashDesk* CustomerNavigationMap::GetNearestCashDeskOnFloor(const engine::Vector3& position) const {
  CashDesk* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (auto [id, desk] : _cashDesks) {
    CashDesk* d = desk.Get();
    if (!d) continue;
    const float distance = std::fabs(position.y - d->GetTransform().Position().y);
    if (distance < best) {
      best = distance;
      nearest = d;
    }
  }
  return nearest;
}

}  // namespace Game::Scripts::Runtime::Customers
