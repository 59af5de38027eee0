/*
 * Turns the graph below a root into records by two routes: strings and value types go to the
 * emitter at once, while reference objects get an id, join a queue and are written when Drain
 * reaches them. Each queued write function calls back into the builder for its class or array
 * record and its slots, which may queue more. As bytes leave in call order, a slot must be made
 * and put before the next one is made. The pending null count is shared too, so code here flushes
 * it before emitting a record.
 */
#include "saving/binder/tree_builder.h"

#include "saving/binder/codec.h"
namespace corvane::Saving::Runtime {

using Nrbf::BinaryType;
using Nrbf::MemberType;
using Nrbf::RecordType;
using Nrbf::Slot;

namespace {
// The slot of a value the call that made it has already written in place.
Slot Written() { return Slot::Inline(0); }
}  // namespace

// Ids, layouts and the counter are not reset, so a builder serves one stream: the root gets id 1
// only while the counter is untouched.
void TreeBuilder::Root(const Value& root) {
  if (root.IsNull()) throw engine::ArgumentException("Cannot save a null object.");
  std::int32_t id = NextId();
  _e.Header(id, -1, 1, 0);
  if (!root.IsObject()) {
    // A boxed primitive or a string as the root: the primitive's class with its m_value
    // member, or a string record.
    if (const std::string* text = root.TryGet<std::string>()) {
      _e.StringRecord(id, *text);
    } else {
      Slot value = ObjectValue(root);
      Nrbf::ClassMeta meta;
      meta.record = RecordType::SystemClassWithMembersAndTypes;
      meta.name = root.TypeName();
      meta.memberNames = {"m_value"};
      meta.memberTypes = {MemberType{BinaryType::Primitive, value.value.type, {}, 0}};
      meta.objectId = id;
      _e.ClassWithLayout(meta, id);
      // The layout just written already declares the member's primitive type, so the slot is no
      // longer marked as carrying its own.
      value.typed = false;
      _e.Member(value, &meta.memberTypes[0]);
    }
  } else {
    const std::shared_ptr<Object>& o = root.ObjectPtr();
    // The root is registered before its members are written, so a member pointing back at it
    // becomes a reference to id 1 instead of a second record.
    _ids.Add(o.get(), id);
    o->Class().writeRecord(o->Data(), id, *this);
    Drain();
  }
  _e.MessageEnd();
}

void TreeBuilder::Drain() {
  while (_queueHead < _queue.size()) {
    // Moved out first: writing the record may queue more and move the list.
    Pending p = std::move(_queue[_queueHead++]);
    p.write(p.self, p.id, *this);
  }
  _queue.clear();
  _queueHead = 0;
}

// The record is written during this call, so it must come before the record that needs the library
// is begun, never halfway through its header.
std::int32_t TreeBuilder::Library(const std::string& name) {
  auto it = _libraries.find(name);
  if (it != _libraries.end()) return it->second;
  std::int32_t id = NextId();
  _libraries.emplace(name, id);
  FlushNulls();
  _e.Library(id, name);
  return id;
}

const MemberType& TreeBuilder::Declared(const ClassInfo& info) {
  auto known = _declared.find(&info);
  if (known != _declared.end()) return known->second;
  MemberType& t = _declared[&info];
  switch (info.kind) {
    case ClassKind::Primitive:
      t.binaryType = BinaryType::Primitive;
      t.primitive = info.primitive;
      return t;
    case ClassKind::String: t.binaryType = BinaryType::String; return t;
    case ClassKind::Object: t.binaryType = BinaryType::Object; return t;
    case ClassKind::Array:
      if (info.element->kind == ClassKind::Primitive) {
        t.binaryType = BinaryType::PrimitiveArray;
        t.primitive = info.element->primitive;
        return t;
      }
      if (info.element->kind == ClassKind::String) {
        t.binaryType = BinaryType::StringArray;
        return t;
      }
      if (info.element->kind == ClassKind::Object) {
        t.binaryType = BinaryType::ObjectArray;
        return t;
      }
      // Arrays of other element kinds, such as records or nested arrays, have no short form and
      // are declared by class name below.
      break;
    default: break;
  }
  t.className = info.name;
  if (info.IsSystem()) {
    t.binaryType = BinaryType::SystemClass;
  } else {
    t.binaryType = BinaryType::Class;
    t.libraryId = Library(info.library);
  }
  return t;
}

// Strings are not looked up by content or address: the same text met twice is written twice, under
// two ids.
Slot TreeBuilder::String(std::string_view text) {
  std::int32_t id = NextId();
  FlushNulls();
  _e.StringRecord(id, text);
  return Written();
}

Slot TreeBuilder::ObjectValue(const Value& value) {
  return std::visit(
      [&](const auto& v) -> Slot {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return Slot::Null();
        } else if constexpr (std::is_same_v<V, std::string>) {
          return String(v);
        } else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) {
          if (const std::int32_t* known = _ids.Find(v.get())) return Slot::Ref(*known);
          std::int32_t id = NextId();
          // The id is known before the object is written, so a second meeting, even inside a
          // cycle, yields a reference and the walk ends.
          _ids.Add(v.get(), id);
          // The entry shares ownership of the object, which keeps the data pointer valid until its
          // turn in the queue.
          _queue.push_back({v->Data(), v->Class().writeRecord, id, v});
          return Slot::Ref(id);
        } else {
          const ClassInfo& info = ClassOf<V>();
          Nrbf::Primitive p;
          p.type = info.primitive;
          // Floating-point values keep their bit pattern, and signed integers are sign-extended to
          // 64 bits: an Int8 of -1 sets all 64 bits, while a UInt8 of 255 gives 0xFF.
          if constexpr (std::is_same_v<V, float>)
            p.bits = std::bit_cast<std::uint32_t>(v);
          else if constexpr (std::is_same_v<V, double>)
            p.bits = std::bit_cast<std::uint64_t>(v);
          else if constexpr (std::is_signed_v<V>)
            p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
          else
            p.bits = static_cast<std::uint64_t>(v);
          return Slot::Typed(std::move(p));
        }
      },
      value.Raw());
}

Slot TreeBuilder::Nested(const void* self, const ClassInfo& info, WriteFn write) {
  if (info.valueType) {
    // The sign marks the id, but the number still comes from the common counter: with the counter
    // at 7 this object gets -7 and the next id is 8.
    std::int32_t id = -NextId();
    write(self, id, *this);
    return Written();
  }
  return Schedule(self, write);
}

// Neither owns nor remembers self: the pointer must stay valid until Drain writes it, and
// scheduling it twice writes two records.
Slot TreeBuilder::Schedule(const void* self, WriteFn write) {
  std::int32_t id = NextId();
  _queue.push_back({self, write, id, nullptr});
  return Slot::Ref(id);
}

TreeBuilder::Members TreeBuilder::Existing(const Nrbf::ClassMeta& meta, std::int32_t id) {
  FlushNulls();
  // Refers to the layout through the first object that carried it, whose id is negative if that
  // object was written in place.
  _e.ClassWithId(id, meta.objectId);
  return Members(*this, meta.memberTypes);
}

TreeBuilder::Members TreeBuilder::NewLayout(const ClassInfo& info, std::int32_t id, Nrbf::ClassMeta meta) {
  meta.name = info.name;
  meta.objectId = id;
  if (info.IsSystem()) {
    meta.record = RecordType::SystemClassWithMembersAndTypes;
  } else {
    meta.record = RecordType::ClassWithMembersAndTypes;
    meta.libraryId = Library(info.library);
  }
  // The current size is the index the layout takes in the emplace_back that follows, so the two
  // lines must stay together.
  _layoutOf.Add(&info, static_cast<std::uint32_t>(_layouts.size()));
  const Nrbf::ClassMeta& stored = _layouts.emplace_back(std::move(meta));
  FlushNulls();
  _e.ClassWithLayout(stored, id);
  return Members(*this, stored.memberTypes);
}

TreeBuilder::Elements TreeBuilder::BeginArray(RecordType record, std::int32_t id, const MemberType& element,
                                              std::int32_t length) {
  FlushNulls();
  if (record == RecordType::BinaryArray)
    _e.BinaryArray(id, Nrbf::BinaryArrayType::Single, std::span<const std::int32_t>(&length, 1), {}, element);
  else
    _e.SingleArray(record, id, length, element.primitive);
  return Elements(*this, element.binaryType);
}

void TreeBuilder::WriteNulls() {
  std::int32_t n = _pendingNulls;
  _pendingNulls = 0;
  // Called with at least one null pending. Elements null, null, 5 give a run of 2 before the 5,
  // while a lone null uses the plain null record.
  _e.SlotRecord(n == 1 ? Slot::Null() : Slot::Nulls(n));
}

}  // namespace corvane::Saving::Runtime
