// Record classes the saving tests store: a reference-type record with lists and nested
// values, a value-type record, and an adaptable record that gained fields over versions.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "saving/adaptable_class.h"
#include "saving/binder/codec.h"

namespace saving_tests {

using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::Value;

inline constexpr const char* TEST_LIBRARY = "Shopfloor.Tests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Cell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Cell&) const = default;
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("x", &Cell::x);
    f.Add("y", &Cell::y);
  }
};

struct ShelfSave : corvane::Saving::Runtime::AdaptableClass {
  std::vector<std::string> itemsGuids;
  std::vector<std::int32_t> counts;
  Array<double> weights;
  Cell cell;
  std::vector<Cell> cells;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3Int gridIndex;
  Value extra;
  std::int64_t stamp = 0;
  char16_t mark = u'a';
  std::uint8_t flags = 0;

  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("itemsGuids", &ShelfSave::itemsGuids);
    f.Add("counts", &ShelfSave::counts);
    f.Add("weights", &ShelfSave::weights);
    f.Add("cell", &ShelfSave::cell);
    f.Add("cells", &ShelfSave::cells);
    f.Add("position", &ShelfSave::position);
    f.Add("rotation", &ShelfSave::rotation);
    f.Add("gridIndex", &ShelfSave::gridIndex);
    f.Add("extra", &ShelfSave::extra);
    f.Add("stamp", &ShelfSave::stamp);
    f.Add("mark", &ShelfSave::mark);
    f.Add("flags", &ShelfSave::flags);
  }
};

// Version 1 of a record: only "progress".
struct ContentSaveV1 : corvane::Saving::Runtime::AdaptableClass {
  std::int32_t progress = 0;
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("progress", &ContentSaveV1::progress);
  }
};

// Version 2 of the same stored class: "level" adapted to 5, "capacity" from a provider.
struct ContentSaveV2 : corvane::Saving::Runtime::AdaptableClass {
  std::int32_t progress = 0;
  std::int32_t level = 0;
  float capacity = 0;
  bool isOpened = false;
  float DefaultCapacity() const { return 2.5f; }
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("progress", &ContentSaveV2::progress);
    f.Add("level", &ContentSaveV2::level).AdaptedValue(5);
    f.Add("capacity", &ContentSaveV2::capacity);
    f.Add("isOpened", &ContentSaveV2::isOpened).AdaptedValue(true);
    f.AdaptedValueProvider("capacity", &ContentSaveV2::DefaultCapacity);
  }
};

// A record that holds records of its own class by value.
struct Node {
  std::vector<Node> children;
  template <class F>
  static void DeclareSaveFields(F& f) {
    f.Add("children", &Node::children);
  }
};

}  // namespace saving_tests
