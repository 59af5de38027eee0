// A small set of colour properties keyed by shader property identifier, shared by materials
// and property blocks. Few entries per set, so a flat vector beats a map.
#pragma once

#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

class ColorProperties {
 public:
  bool Has(int id) const { return Find(id) != nullptr; }
  // The colour of id, or fallback when it is not set.
  Color Get(int id, Color fallback = Color::Clear()) const {
    const Color* c = Find(id);
    return c ? *c : fallback;
  }
  void Set(int id, Color c) {
    for (auto& e : _entries)
      if (e.first == id) {
        e.second = c;
        return;
      }
    _entries.emplace_back(id, c);
  }
  void Clear() { _entries.clear(); }
  bool Empty() const { return _entries.empty(); }
  const std::vector<std::pair<int, Color>>& Entries() const { return _entries; }

 private:
  const Color* Find(int id) const {
    for (auto& e : _entries)
      if (e.first == id) return &e.second;
    return nullptr;
  }
  std::vector<std::pair<int, Color>> _entries;
};

}  // namespace engine
