// Writes a value graph as a binary object stream the way the standard binary formatter lays
// it out: the root gets id 1; reference-type objects (records, lists, arrays, boxed values)
// are written as top-level records after the object that refers to them, in the order they
// are met; value types of a declared type and strings are written in place; a class layout
// is written once and later objects of the class refer to it; libraries are written before
// the first record that needs them; ids come from one counter, negative for in-place value
// types; consecutive null elements of an array are written as one run.
//
// The records go straight to the bytes (saving/format/record_emitter.h) as the graph is
// walked; no record tree is built. A record's member or element values are put in order;
// a value written in place (a string, a value type) is written by the call that makes its
// slot, which returns a slot of kind Object ("already written") to put.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "saving/binder/class_info.h"
#include "saving/format/id_index.h"
#include "saving/format/record_emitter.h"

namespace corvane::Saving::Runtime {

class TreeBuilder {
 public:
  using WriteFn = void (*)(const void* self, std::int32_t id, TreeBuilder& builder);

  explicit TreeBuilder(std::vector<std::uint8_t>& out) : _e(out) {}

  // Writes the whole stream: the header, the graph below root and the message end.
  void Root(const Value& root);

  std::int32_t NextId() { return _nextId++; }
  // How a member or element of info's type is declared (worked out once per class).
  const Nrbf::MemberType& Declared(const ClassInfo& info);
  std::int32_t Library(const std::string& name);

  Nrbf::Slot String(std::string_view text);
  Nrbf::Slot ObjectValue(const Value& value);
  // A member or element of a class type: written in place (value types) or scheduled.
  Nrbf::Slot Nested(const void* self, const ClassInfo& info, WriteFn write);
  // A reference-type object written later as a top-level record.
  Nrbf::Slot Schedule(const void* self, WriteFn write);

  // The member values of a class record, put in layout order.
  class Members {
   public:
    void Put(const Nrbf::Slot& s) {
      _b.PutMember(s, _next < _types.size() ? &_types[_next] : nullptr);
      ++_next;
    }

   private:
    friend class TreeBuilder;
    // types views the layout's list, which stays in place when the layouts grow.
    Members(TreeBuilder& b, std::span<const Nrbf::MemberType> types) : _b(b), _types(types) {}
    TreeBuilder& _b;
    std::span<const Nrbf::MemberType> _types;
    std::size_t _next = 0;
  };

  // The elements of an array record, put in order; End writes a pending run of nulls.
  class Elements {
   public:
    void Put(const Nrbf::Slot& s) { _b.PutElement(s, _element); }
    void End() { _b.FlushNulls(); }

   private:
    friend class TreeBuilder;
    Elements(TreeBuilder& b, Nrbf::BinaryType element) : _b(b), _element(element) {}
    TreeBuilder& _b;
    Nrbf::BinaryType _element;
  };

  // A class record of info. The first object of a class writes its layout, whose member
  // names and types layout(names, types) fills; later objects refer to it.
  template <class F>
  Members BeginClass(const ClassInfo& info, std::int32_t id, F&& layout) {
    if (const std::uint32_t* known = _layoutOf.Find(&info)) return Existing(_layouts[*known], id);
    Nrbf::ClassMeta meta;
    layout(meta.memberNames, meta.memberTypes);
    return NewLayout(info, id, std::move(meta));
  }
  Elements BeginArray(Nrbf::RecordType record, std::int32_t id, const Nrbf::MemberType& element, std::int32_t length);

 private:
  struct Pending {
    const void* self;
    WriteFn write;
    std::int32_t id;
    std::shared_ptr<Object> keepAlive;
  };

  Members Existing(const Nrbf::ClassMeta& meta, std::int32_t id);
  Members NewLayout(const ClassInfo& info, std::int32_t id, Nrbf::ClassMeta meta);
  void PutMember(const Nrbf::Slot& s, const Nrbf::MemberType* declared) {
    FlushNulls();
    _e.Member(s, declared);
  }
  void PutElement(const Nrbf::Slot& s, Nrbf::BinaryType element) {
    if (s.kind == Nrbf::Slot::Kind::Null) {
      ++_pendingNulls;
      return;
    }
    FlushNulls();
    _e.Element(s, element);
  }
  // Every record and value is written after the null run of the array it follows.
  void FlushNulls() {
    if (_pendingNulls) WriteNulls();
  }
  void WriteNulls();
  void Drain();

  Nrbf::RecordEmitter _e;
  std::int32_t _nextId = 1;
  std::int32_t _pendingNulls = 0;
  std::vector<Pending> _queue;
  std::size_t _queueHead = 0;
  std::unordered_map<std::string, std::int32_t> _libraries;
  // Layouts written, and their index by class; objectId is the object whose record wrote
  // the layout.
  std::vector<Nrbf::ClassMeta> _layouts;
  Nrbf::IdIndex<const ClassInfo*, std::uint32_t> _layoutOf;
  std::unordered_map<const ClassInfo*, Nrbf::MemberType> _declared;
  Nrbf::IdIndex<const Object*, std::int32_t> _ids;
};

}  // namespace corvane::Saving::Runtime
