// Insertion-ordered map and set. Entries enumerate in insertion order, except that an entry
// added after removals takes the enumeration place of the most recently removed entry (the
// freed slot is reused, last freed first). Every ordered set or map of the game uses these.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/exceptions.h"

namespace engine {

// A hash map whose entries sit in one slot vector, enumerated by index, while _buckets holds the
// first slot of each collision chain. Slot::next serves both the chains and the list of freed
// slots, and a slot is on one or the other according to its used flag. Lookups go through Find and
// additions through Insert, which takes a freed slot before growing the vector. Slot indices
// survive growth, but pointers and references to values do not, because growing can move the
// slots.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
  struct Slot {
    K key{};
    V value{};
    // Kept so that Rehash need not hash keys again and lookups can reject most mismatches before
    // calling Eq.
    std::size_t hash = 0;
    int next = -1;  // next in bucket chain, or next free slot
    bool used = false;
  };

 public:
  template <bool Const>
  class Iter {
    using Owner = std::conditional_t<Const, const OrderedMap, OrderedMap>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<const K&, std::conditional_t<Const, const V&, V&>>;
    using difference_type = std::ptrdiff_t;
    // Skipping at once puts begin() on the first used slot, or level with end() when there is
    // none.
    Iter(Owner* m, int i) : _m(m), _i(i) { Skip(); }
    // The pair is built on the spot and holds references into the slot, so writing to its second
    // member changes the stored value.
    value_type operator*() const { auto& s = _m->_slots[_i]; return {s.key, s.value}; }
    Iter& operator++() { ++_i; Skip(); return *this; }
    bool operator==(const Iter& o) const { return _i == o._i; }
    bool operator!=(const Iter& o) const { return _i != o._i; }
    const K& Key() const { return _m->_slots[_i].key; }

   private:
    void Skip() { while (_i < static_cast<int>(_m->_slots.size()) && !_m->_slots[_i].used) ++_i; }
    Owner* _m;
    int _i;
  };

  std::size_t Count() const { return _count; }
  bool Empty() const { return _count == 0; }

  bool ContainsKey(const K& key) const { return Find(key) >= 0; }

  // Adds or overwrites; returns true when the key was new.
  bool Set(const K& key, V value) {
    int i = Find(key);
    if (i >= 0) {
      _slots[i].value = std::move(value);
      return false;
    }
    Insert(key, std::move(value));
    return true;
  }
  // Adds a new key; false (and no change) when it exists.
  bool TryAdd(const K& key, V value) {
    if (Find(key) >= 0) return false;
    Insert(key, std::move(value));
    return true;
  }
  void Add(const K& key, V value) {
    if (!TryAdd(key, std::move(value))) throw ArgumentException("An item with the same key has already been added.");
  }
  // The pointer is null for an absent key. A later insertion may reallocate the slots and leave it
  // dangling.
  V* TryGet(const K& key) {
    int i = Find(key);
    return i >= 0 ? &_slots[i].value : nullptr;
  }
  const V* TryGet(const K& key) const {
    int i = Find(key);
    return i >= 0 ? &_slots[i].value : nullptr;
  }
  V& At(const K& key) {
    if (V* v = TryGet(key)) return *v;
    throw KeyNotFoundException("The given key was not present in the dictionary.");
  }
  const V& At(const K& key) const {
    if (const V* v = TryGet(key)) return *v;
    throw KeyNotFoundException("The given key was not present in the dictionary.");
  }
  // Reading an absent key inserts a default value for it.
  V& operator[](const K& key) {
    int i = Find(key);
    if (i < 0) i = Insert(key, V{});
    return _slots[i].value;
  }

  bool Remove(const K& key) {
    if (_buckets.empty()) return false;
    std::size_t h = Hash{}(key);
    // link points at the index that leads to the current slot, either the bucket head or the
    // previous slot's next, so unlinking is the same write in both cases.
    int* link = &_buckets[h % _buckets.size()];
    while (*link >= 0) {
      Slot& s = _slots[*link];
      if (s.hash == h && Eq{}(s.key, key)) {
        // Copied first, because unlinking overwrites what link points at.
        int index = *link;
        *link = s.next;
        // Releases the key and value and clears used. The slot stays in the vector, so the indices
        // of other entries and of a running iterator still hold.
        s = Slot{};
        // Freed slots form a stack: after removing slots 1 and then 3, _free is 3 and its next is
        // 1, so the next insertions take 3, then 1.
        s.next = _free;
        _free = index;
        --_count;
        return true;
      }
      link = &s.next;
    }
    return false;
  }

  void Clear() {
    _slots.clear();
    // The bucket count is kept, so refilling to the same size needs no rehash.
    _buckets.assign(_buckets.size(), -1);
    // The free list pointed into slots that are now gone.
    _free = -1;
    _count = 0;
  }

  Iter<false> begin() { return {this, 0}; }
  Iter<false> end() { return {this, static_cast<int>(_slots.size())}; }
  Iter<true> begin() const { return {this, 0}; }
  Iter<true> end() const { return {this, static_cast<int>(_slots.size())}; }

  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(_count);
    for (auto& s : _slots)
      if (s.used) out.push_back(s.key);
    return out;
  }

 private:
  int Find(const K& key) const {
    // Without buckets the modulo below would divide by zero.
    if (_buckets.empty()) return -1;
    std::size_t h = Hash{}(key);
    for (int i = _buckets[h % _buckets.size()]; i >= 0; i = _slots[i].next)
      if (_slots[i].hash == h && Eq{}(_slots[i].key, key)) return i;
    return -1;
  }

  // The caller must have checked that the key is absent; a duplicate is not detected here.
  int Insert(const K& key, V value) {
    // Keeps at most one entry per bucket on average: the first entry creates 8 buckets and the
    // ninth doubles them to 16. This comes before the bucket is picked, since the modulus changes.
    if (_count + 1 > _buckets.size()) Rehash(_buckets.empty() ? 8 : _buckets.size() * 2);
    std::size_t h = Hash{}(key);
    int index;
    if (_free >= 0) {
      index = _free;
      // Read before next is reused as a chain link below.
      _free = _slots[index].next;
    } else {
      index = static_cast<int>(_slots.size());
      _slots.emplace_back();
    }
    Slot& s = _slots[index];
    s.key = key;
    s.value = std::move(value);
    s.hash = h;
    s.used = true;
    int& bucket = _buckets[h % _buckets.size()];
    s.next = bucket;
    bucket = index;
    ++_count;
    return index;
  }

  void Rehash(std::size_t size) {
    // Slots stay where they are, so enumeration order is unchanged; only the chains are rebuilt. A
    // hash of 9 moves from bucket 1 of 8 to bucket 9 of 16.
    _buckets.assign(size, -1);
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
      // A freed slot's next belongs to the free list and must not be overwritten.
      if (!_slots[i].used) continue;
      int& bucket = _buckets[_slots[i].hash % size];
      _slots[i].next = bucket;
      bucket = i;
    }
  }

  std::vector<Slot> _slots;
  std::vector<int> _buckets;
  int _free = -1;
  std::size_t _count = 0;
};

// A set built as an OrderedMap with empty values, so order, slot reuse and iterator rules are the
// map's. Its iterator gives out keys as const, because a changed key would no longer match its
// stored hash.
template <class K, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedSet {
  struct Unit {};
  using Map = OrderedMap<K, Unit, Hash, Eq>;

 public:
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = K;
    using difference_type = std::ptrdiff_t;
    explicit Iter(typename Map::template Iter<true> it) : _it(it) {}
    const K& operator*() const { return _it.Key(); }
    Iter& operator++() { ++_it; return *this; }
    bool operator==(const Iter& o) const { return _it == o._it; }
    bool operator!=(const Iter& o) const { return _it != o._it; }

   private:
    typename Map::template Iter<true> _it;
  };

  bool Add(const K& key) { return _map.TryAdd(key, Unit{}); }
  bool Remove(const K& key) { return _map.Remove(key); }
  bool Contains(const K& key) const { return _map.ContainsKey(key); }
  std::size_t Count() const { return _map.Count(); }
  bool Empty() const { return _map.Empty(); }
  void Clear() { _map.Clear(); }
  Iter begin() const { return Iter(_map.begin()); }
  Iter end() const { return Iter(_map.end()); }
  std::vector<K> ToVector() const { return _map.Keys(); }

 private:
  Map _map;
};

}  // namespace engine
