// Maps a record tree onto registered classes. A class or array record is built only when its
// stored type name resolves to a class of the allow-list (SaveTypes, or a type-name binder
// that picks among them); any other name is refused with the record's offset. Objects
// referred to more than once are built once and shared; a cycle is refused.
//
// Bounds: records are entered at most MAX_NESTING_DEPTH deep and read at most 4 times per
// record of the stream (a record reached by value through several members is read once per
// member); arrays build at most ELEMENTS_PER_STREAM_BYTE elements per byte of the stream in
// all, plus MAX_NULL_SLACK, so null runs and shared arrays cannot make a small stream build a
// large graph.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "saving/binder/class_info.h"

namespace corvane::Saving::Runtime {

class TreeBinder {
  struct MemberMap {
    const void* names = nullptr;
    std::span<const std::int32_t> indexes;
  };

 public:
  // The binder's working lists. A caller may keep one between loads so that its room is
  // reused (one binder at a time); the binder leaves no object of its graph in it.
  struct Room {
    std::vector<std::shared_ptr<Object>> built;
    std::vector<std::uint8_t> state;  // 0 not yet, 1 being built, 2 built
    std::vector<const ClassInfo*> classOfMeta;  // resolved class layouts
    // Resolved array classes by element type (a stream names few).
    std::vector<std::pair<Nrbf::MemberType, const ClassInfo*>> classOfArray;
    std::vector<MemberMap> memberMaps;  // by class layout
    Nrbf::BlockStore<std::int32_t> indexes;
    std::vector<std::int32_t> mapping;
  };

  // room: working lists to reuse (null: the binder's own).
  TreeBinder(const Nrbf::Stream& stream, std::string source, const TypeNameBinder* names = nullptr, Room* room = nullptr);
  ~TreeBinder();
  TreeBinder(const TreeBinder&) = delete;
  TreeBinder& operator=(const TreeBinder&) = delete;

  // The root object; when expected is given, a root of another class is refused.
  Value Root(const ClassInfo* expected = nullptr);

  const Nrbf::Stream& Stream() const { return _s; }
  // The record a slot holds in place or refers to; fails for other slots.
  const Nrbf::ObjectRecord& Record(const Nrbf::Slot& slot, const Nrbf::ObjectRecord& owner) {
    if (slot.kind == Nrbf::Slot::Kind::Object) return _s.objects[slot.object];
    return Referenced(slot, owner);
  }
  // The registered class of a class or array record.
  const ClassInfo& Resolve(const Nrbf::ObjectRecord& record) {
    if (record.kind == Nrbf::ObjectRecord::Kind::Class)
      if (const ClassInfo* known = _room.classOfMeta[record.meta]) return *known;
    return ResolveName(record);
  }
  // Fills *self (a default value of info) from the record a slot names.
  void ReadNested(void* self, const ClassInfo& info, const Nrbf::Slot& slot, const Nrbf::ObjectRecord& owner);
  Value ObjectValue(const Nrbf::Slot& slot, const Nrbf::ObjectRecord& owner);
  // The text of a string slot (empty for null), valid as long as the tree.
  std::string_view Text(const Nrbf::Slot& slot, const Nrbf::ObjectRecord& owner) {
    if (slot.kind == Nrbf::Slot::Kind::Null) return {};
    const Nrbf::ObjectRecord& record = Record(slot, owner);
    if (record.kind != Nrbf::ObjectRecord::Kind::String) FailNotText(record);
    return record.text;
  }
  // A primitive slot of the given kind; fails for another kind.
  const Nrbf::Primitive& PrimitiveOf(const Nrbf::Slot& slot, Nrbf::PrimitiveType type, const Nrbf::ObjectRecord& owner) {
    if (slot.kind != Nrbf::Slot::Kind::Primitive || slot.value.type != type) FailNotPrimitive(slot, type, owner);
    return slot.value;
  }

  // For each stored member of a class record, the index of its name in names (-1 when
  // names lacks it). Worked out once per class layout and asker (names is identified by its
  // address, so it must stay in place: a class's static list).
  template <class Name>
  std::span<const std::int32_t> MemberIndexes(const Nrbf::ObjectRecord& record, std::span<const Name> names);

  // Counts elements an array is about to build against the budget; fails past it.
  void SpendElements(std::int64_t count, const Nrbf::ObjectRecord& at);

  [[noreturn]] void Fail(const Nrbf::ObjectRecord& at, const std::string& problem) const;

 private:
  class Enter;
  // The slow paths of Record, Resolve, Text and PrimitiveOf, kept out of line.
  const Nrbf::ObjectRecord& Referenced(const Nrbf::Slot& slot, const Nrbf::ObjectRecord& owner);
  const ClassInfo& ResolveName(const Nrbf::ObjectRecord& record);
  [[noreturn]] void FailNotText(const Nrbf::ObjectRecord& record);
  [[noreturn]] void FailNotPrimitive(const Nrbf::Slot& slot, Nrbf::PrimitiveType type, const Nrbf::ObjectRecord& owner) const;
  std::uint32_t IndexOf(const Nrbf::ObjectRecord& record) const {
    return static_cast<std::uint32_t>(&record - _s.objects.data());
  }

  const Nrbf::Stream& _s;
  std::string _source;
  const TypeNameBinder* _names;
  Room _ownRoom;
  Room& _room;
  int _depth = 0;
  std::size_t _reads = 0;
  std::size_t _readBudget;
  std::int64_t _elementBudget;
};

inline constexpr std::int64_t ELEMENTS_PER_STREAM_BYTE = 1;

template <class Name>
std::span<const std::int32_t> TreeBinder::MemberIndexes(const Nrbf::ObjectRecord& record, std::span<const Name> names) {
  static const char NO_NAMES = 0;
  const void* key = names.empty() ? &NO_NAMES : static_cast<const void*>(names.data());
  MemberMap& known = _room.memberMaps[record.meta];
  if (known.names == key) return known.indexes;
  const std::vector<std::string>& stored = _s.classes[record.meta].memberNames;
  _room.mapping.clear();
  for (std::size_t i = 0; i < stored.size(); ++i) {
    std::int32_t at = -1;
    if (i < names.size() && names[i] == stored[i]) {
      at = static_cast<std::int32_t>(i);
    } else {
      for (std::size_t j = 0; j < names.size() && at < 0; ++j)
        if (names[j] == stored[i]) at = static_cast<std::int32_t>(j);
    }
    _room.mapping.push_back(at);
  }
  known = {key, _room.indexes.Add(_room.mapping)};
  return known.indexes;
}

}  // namespace corvane::Saving::Runtime
