// The broad phase: a uniform grid hashed into a fixed number of buckets. Items are inserted by
// their bounds into every cell they cover; a query visits the items of the cells a box covers
// (an item may be visited more than once, and hash collisions add extra candidates: callers
// deduplicate and run the exact test). Items covering too many cells are kept in one list
// that every query visits. All buffers are recycled, so a rebuild with no more items than
// before allocates nothing.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/shapes.h"

namespace engine {

class UniformGrid {
 public:
  static constexpr std::uint32_t BUCKETS = 4096;
  // An item spanning more cells than this is kept in the list every query visits.
  static constexpr std::int64_t MAX_CELLS_PER_ITEM = 64;

  UniformGrid();

  float CellSize() const { return _cellSize; }
  void SetCellSize(float size) { _cellSize = size > 1e-3f ? size : 1e-3f; }

  void Clear();
  void Insert(int item, const Aabb& bounds);
  // Sorts the inserted items into their buckets; queries are valid until the next Clear.
  void Finish();

  template <class F>
  void Query(const Aabb& bounds, F&& visit) const {
    for (int item : _oversize) visit(item);
    CellRange r = RangeOf(bounds);
    if (r.Count() > MAX_CELLS_PER_ITEM) {
      for (int item : _items) visit(item);
      return;
    }
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
      for (std::int64_t y = r.y0; y <= r.y1; ++y)
        for (std::int64_t z = r.z0; z <= r.z1; ++z) {
          std::uint32_t b = Bucket(x, y, z);
          for (std::uint32_t i = _start[b]; i < _start[b + 1]; ++i) visit(_sorted[i]);
        }
  }

 private:
  struct CellRange {
    std::int64_t x0, y0, z0, x1, y1, z1;
    std::int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1); }
  };
  struct Entry {
    std::uint32_t bucket;
    int item;
  };

  CellRange RangeOf(const Aabb& b) const {
    auto cell = [this](float v) { return static_cast<std::int64_t>(std::floor(v / _cellSize)); };
    return {cell(b.min.x), cell(b.min.y), cell(b.min.z), cell(b.max.x), cell(b.max.y), cell(b.max.z)};
  }
  static std::uint32_t Bucket(std::int64_t x, std::int64_t y, std::int64_t z) {
    auto h = static_cast<std::uint64_t>(x) * 73856093u ^ static_cast<std::uint64_t>(y) * 19349663u ^
             static_cast<std::uint64_t>(z) * 83492791u;
    return static_cast<std::uint32_t>(h) & (BUCKETS - 1);
  }

  float _cellSize = 2.0f;
  std::vector<Entry> _entries;
  std::vector<int> _sorted;
  std::vector<std::uint32_t> _start;
  std::vector<int> _oversize;
  std::vector<int> _items;
};

}  // namespace engine
