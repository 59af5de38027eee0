/*
 * Serves both keyed lookup and ordered walking from one vector, with Find scanning it by taker
 * pointer. Increment alone raises progress, and an entry is done once completed reaches require.
 * Lookups of a taker that is not listed throw instead of returning a default.
 */
#include "game/customers/shopping_list.h"

#include "engine/exceptions.h"
#include "game/customers/customer_taker.h"

namespace Game::Scripts::Runtime::Customers {

// The count is not checked: zero or less makes an entry that is complete from the start and is
// skipped by GetRequireTaker.
void ShoppingList::AddTaker(CustomerTaker* taker, std::int32_t count) {
  if (!taker) throw engine::ArgumentException("Value cannot be null. (Parameter 'taker')");
  if (Find(taker)) throw engine::ArgumentException("An item with the same key has already been added.");
  _entries.push_back({engine::Ref<CustomerTaker>(taker), count, 0});
}

// There is no upper limit, which is why completion is tested with >=: with 2 wanted, a third call
// gives 3 and the entry stays complete.
void ShoppingList::Increment(CustomerTaker* taker) {
  Entry* entry = Find(taker);
  if (!entry) throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
  ++entry->completed;
}

// With entries at 2 of 2, 1 of 3 and 0 of 1, the second is returned until it reaches 3. Check
// IsCompletedList first, as a finished or empty list throws.
CustomerTaker* ShoppingList::GetRequireTaker() const {
  for (const Entry& e : _entries)
    if (e.completed < e.require) return e.taker.Get();
  throw engine::InvalidOperationException("Sequence contains no matching element");
}

bool ShoppingList::IsCompletedRequire(const CustomerTaker* taker) const {
  const Entry& e = At(taker);
  return e.completed >= e.require;
}

// An empty list counts as completed.
bool ShoppingList::IsCompletedList() const {
  for (const Entry& e : _entries)
    if (e.completed < e.require) return false;
  return true;
}

std::int32_t ShoppingList::GetRequireValue(const CustomerTaker* taker) const { return At(taker).require; }
std::int32_t ShoppingList::GetRequireCompletedValue(const CustomerTaker* taker) const { return At(taker).completed; }

const ShoppingList::Entry& ShoppingList::At(const CustomerTaker* taker) const {
  if (const Entry* e = Find(taker)) return *e;
  throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
}

ShoppingList::Entry* ShoppingList::Find(const CustomerTaker* taker) {
  for (Entry& e : _entries)
    if (e.taker.Raw() == taker) return &e;
  return nullptr;
}

const ShoppingList::Entry* ShoppingList::Find(const CustomerTaker* taker) const {
  for (const Entry& e : _entries)
    if (e.taker.Raw() == taker) return &e;
  return nullptr;
}

}  // namespace Game::Scripts::Runtime::Customers
