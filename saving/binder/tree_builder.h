// Turns a value graph into a record tree the way the standard binary formatter lays it out:
// the root gets id 1; reference-type objects (records, lists, arrays, boxed values) are
// written as top-level records after the object that refers to them, in the order they are
// met; value types of a declared type and strings are written in place; a class layout is
// written once and later objects of the class refer to it; libraries are written before the
// first record that needs them; ids come from one counter, negative for in-place value types.
#pragma once

#include <deque>
#include <unordered_map>

#include "saving/binder/class_info.h"

namespace corvane::Saving::Runtime {

class TreeBuilder {
 public:
  using WriteFn = std::uint32_t (*)(const void* self, std::int32_t id, TreeBuilder& builder);

  explicit TreeBuilder(Nrbf::Stream& out) : _s(out) {}

  // Writes the whole graph below root (an object of a registered class).
  void Root(const Value& root);

  std::int32_t NextId() { return _nextId++; }
  Nrbf::MemberType Declared(const ClassInfo& info);
  std::int32_t Library(const std::string& name);

  Nrbf::Slot String(const std::string& text);
  Nrbf::Slot ObjectValue(const Value& value);
  // A member or element of a class type: written in place (value types) or scheduled.
  Nrbf::Slot Nested(const void* self, const ClassInfo& info, WriteFn write);
  // A reference-type object written later as a top-level record.
  Nrbf::Slot Schedule(const void* self, WriteFn write);

  // A class record of info with the given member layout; slots are added by the caller.
  std::uint32_t BeginClass(const ClassInfo& info, std::int32_t id, const std::vector<std::string>& names,
                           const std::function<std::vector<Nrbf::MemberType>()>& types);
  std::uint32_t BeginArray(Nrbf::RecordType record, std::int32_t id, Nrbf::MemberType element, std::int32_t length);
  Nrbf::ObjectRecord& At(std::uint32_t index) { return _s.objects[index]; }
  std::uint32_t StringRecord(std::string text);

 private:
  std::uint32_t Begin(Nrbf::ObjectRecord::Kind kind, Nrbf::RecordType record, std::int32_t id);
  void Drain();

  struct Pending {
    const void* self;
    WriteFn write;
    std::int32_t id;
    std::shared_ptr<Object> keepAlive;
  };
  struct Layout {
    std::uint32_t meta;
    std::int32_t objectId;
  };

  Nrbf::Stream& _s;
  std::int32_t _nextId = 1;
  std::deque<Pending> _queue;
  std::vector<std::uint32_t> _pendingLibraries;
  std::unordered_map<std::string, std::int32_t> _libraries;
  std::unordered_map<const ClassInfo*, Layout> _layouts;
  std::unordered_map<const Object*, std::int32_t> _ids;
};

}  // namespace corvane::Saving::Runtime
