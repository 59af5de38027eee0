/*
 * Sorts items into hashed grid buckets by counting sort. After Clear, Insert records one entry per
 * covered cell, and Finish packs them so that bucket b occupies _sorted from _start[b] up to
 * _start[b + 1].
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace engine {

UniformGrid::UniformGrid() : _start(BUCKETS + 1, 0) {}

void UniformGrid::Clear() {
  _entries.clear();
  _sorted.clear();
  _oversize.clear();
  _items.clear();
}

void UniformGrid::Insert(int item, const Aabb& bounds) {
  _items.push_back(item);
  CellRange r = RangeOf(bounds);
  // Items covering too many cells go on a separate list and get no entries.
  if (r.Count() > MAX_CELLS_PER_ITEM) {
    _oversize.push_back(item);
    return;
  }
  for (std::int64_t x = r.x0; x <= r.x1; ++x)
    for (std::int64_t y = r.y0; y <= r.y1; ++y)
      for (std::int64_t z = r.z0; z <= r.z1; ++z) _entries.push_back({Bucket(x, y, z), item});
}

void UniformGrid::Finish() {
  std::fill(_start.begin(), _start.end(), 0u);
  // Counting one place up makes the running sum give starts: counts 2, 0, 1 become 0, 2, 2, 3.
  for (const Entry& e : _entries) ++_start[e.bucket + 1];
  for (std::uint32_t b = 0; b < BUCKETS; ++b) _start[b + 1] += _start[b];
  _sorted.resize(_entries.size());
  // Placing in insertion order keeps every bucket in item order.
  for (const Entry& e : _entries) _sorted[_start[e.bucket]++] = e.item;
  // Placing advanced each start to its bucket's end, which is the next bucket's start, so shifting
  // up by one restores them.
  for (std::uint32_t b = BUCKETS; b > 0; --b) _start[b] = _start[b - 1];
  _start[0] = 0;
}

}  // namespace engine
