// A customer's shopping list: the shelves it wants to shop at, in the order they were drawn,
// each with the count wanted and the count received so far.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace Game::Scripts::Runtime::Customers {

class CustomerTaker;

class ShoppingList {
 public:
  struct Entry {
    engine::Ref<CustomerTaker> taker;
    std::int32_t require = 0;
    std::int32_t completed = 0;
  };

  // Wanted = count, received = 0; a taker already on the list is refused.
  void AddTaker(CustomerTaker* taker, std::int32_t count);
  void Increment(CustomerTaker* taker);
  // The first taker, in list order, still wanting items; the list must have one.
  [[nodiscard]] CustomerTaker* GetRequireTaker() const;
  [[nodiscard]] bool IsCompletedRequire(const CustomerTaker* taker) const;
  [[nodiscard]] bool IsCompletedList() const;
  [[nodiscard]] std::int32_t GetRequireValue(const CustomerTaker* taker) const;
  [[nodiscard]] std::int32_t GetRequireCompletedValue(const CustomerTaker* taker) const;

  const std::vector<Entry>& Entries() const { return _entries; }
  [[nodiscard]] bool Empty() const { return _entries.empty(); }
  // Keeps the capacity, so a recycled list allocates nothing.
  void Clear() { _entries.clear(); }

 private:
  const Entry& At(const CustomerTaker* taker) const;
  Entry* Find(const CustomerTaker* taker);
  const Entry* Find(const CustomerTaker* taker) const;

  // A handful of shelves at most: a vector in list order is both the order and the map.
  std::vector<Entry> _entries;
};

}  // namespace Game::Scripts::Runtime::Customers
