// A flat hash index from object ids (or other small keys: pointers, integers) to a number:
// open addressing with linear probing in one array, so adding an entry allocates only when
// the table doubles. Used where a stream names objects by id, once per record.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane::Saving::Runtime::Nrbf {

template <class Key, class V>
class IdIndex {
 public:
  // Makes room for n entries without growing.
  void Reserve(std::size_t n) {
    std::size_t want = std::bit_ceil(n * 2 + 2);
    if (want > _cells.size()) Rehash(want);
  }
  // Adds key -> value; false (nothing changed) when the key is present.
  bool Add(Key key, V value) {
    if ((_count + 1) * 2 > _cells.size()) Rehash(_cells.empty() ? 16 : _cells.size() * 2);
    Cell& c = Probe(key);
    if (c.used) return false;
    c = {key, value, true};
    ++_count;
    return true;
  }
  // Adds or replaces key -> value.
  void Set(Key key, V value) {
    if ((_count + 1) * 2 > _cells.size()) Rehash(_cells.empty() ? 16 : _cells.size() * 2);
    Cell& c = Probe(key);
    if (!c.used) ++_count;
    c = {key, value, true};
  }
  const V* Find(Key key) const {
    if (_cells.empty()) return nullptr;
    const Cell& c = const_cast<IdIndex*>(this)->Probe(key);
    return c.used ? &c.value : nullptr;
  }
  std::size_t Count() const { return _count; }
  // Removes every entry; the table keeps its size.
  void Clear() {
    for (Cell& c : _cells) c.used = false;
    _count = 0;
  }

 private:
  struct Cell {
    Key key{};
    V value{};
    bool used = false;
  };

  static std::size_t Hash(Key key) {
    std::uint64_t h;
    if constexpr (std::is_pointer_v<Key>)
      h = reinterpret_cast<std::uintptr_t>(key);
    else
      h = static_cast<std::uint64_t>(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }
  Cell& Probe(Key key) {
    std::size_t mask = _cells.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask)
      if (!_cells[i].used || _cells[i].key == key) return _cells[i];
  }
  void Rehash(std::size_t size) {
    std::vector<Cell> old = std::move(_cells);
    _cells.assign(size, Cell{});
    for (const Cell& c : old)
      if (c.used) Probe(c.key) = c;
  }

  std::vector<Cell> _cells;
  std::size_t _count = 0;
};

}  // namespace corvane::Saving::Runtime::Nrbf
