// The index from object ids to records of a tree. Writers number objects from one counter
// (in-place value types negated), so ids are small: those within a dense range that grows
// with the number of entries (4 slots per entry and 4,096 more) sit in two arrays indexed by
// the id, walked in stream order; any other id goes to a hash index. Memory stays linear in
// the entries and lookups constant, whatever ids a stream names.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "saving/format/id_index.h"

namespace corvane::Saving::Runtime::Nrbf {

class ObjectIds {
 public:
  void Reserve(std::size_t n) {
    _positive.reserve(n + 1);
    _negative.reserve(n + 1);
  }
  // Adds id -> index; false (nothing changed) when the id is present.
  bool Add(std::int32_t id, std::uint32_t index) {
    std::uint64_t at = Magnitude(id);
    std::vector<std::uint32_t>& dense = id > 0 ? _positive : _negative;
    // The common case, kept inline: a new id within the dense range while none is hashed.
    if (at < dense.size() && dense[static_cast<std::size_t>(at)] == NONE && _sparse.Count() == 0) [[likely]] {
      dense[static_cast<std::size_t>(at)] = index;
      ++_count;
      return true;
    }
    return AddOther(id, index);
  }
  const std::uint32_t* Find(std::int32_t id) const {
    std::uint64_t at = Magnitude(id);
    const std::vector<std::uint32_t>& dense = id > 0 ? _positive : _negative;
    if (at < dense.size() && dense[static_cast<std::size_t>(at)] != NONE) return &dense[static_cast<std::size_t>(at)];
    return _sparse.Find(id);
  }
  std::size_t Count() const { return _count; }
  // Removes every id, keeping the room of the index.
  void Clear() {
    _positive.clear();
    _negative.clear();
    _sparse.Clear();
    _count = 0;
  }

 private:
  static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
  static std::uint64_t Magnitude(std::int32_t id) {
    return id < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(id)) : static_cast<std::uint64_t>(id);
  }
  std::uint64_t DenseLimit() const { return 4 * static_cast<std::uint64_t>(_count) + 4096; }
  // Add for every other case: a repeated id, the dense range to grow, an id past it.
  [[gnu::noinline]] bool AddOther(std::int32_t id, std::uint32_t index) {
    std::uint64_t at = Magnitude(id);
    std::vector<std::uint32_t>& dense = id > 0 ? _positive : _negative;
    if (at < dense.size() && dense[static_cast<std::size_t>(at)] != NONE) return false;
    if (_sparse.Find(id)) return false;
    if (at < dense.size() || at < DenseLimit()) {
      if (at >= dense.size()) {
        std::uint64_t size = std::max<std::uint64_t>(at + 1, std::min<std::uint64_t>(2 * dense.size(), DenseLimit()));
        dense.resize(static_cast<std::size_t>(size), NONE);
      }
      dense[static_cast<std::size_t>(at)] = index;
    } else {
      _sparse.Add(id, index);
    }
    ++_count;
    return true;
  }

  std::vector<std::uint32_t> _positive;  // by id
  std::vector<std::uint32_t> _negative;  // by -id
  IdIndex<std::int32_t, std::uint32_t> _sparse;
  std::size_t _count = 0;
};

}  // namespace corvane::Saving::Runtime::Nrbf
