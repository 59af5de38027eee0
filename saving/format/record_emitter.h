// Appends the records of a binary object stream to a byte buffer, one record or value at a
// time. The tree writer (stream_writer.h) walks a record tree through it; the binder's tree
// builder writes a value graph through it directly, so a save builds no tree first. The
// caller decides the order of records; the emitter only knows how each one is laid out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saving/format/record_tree.h"

namespace corvane::Saving::Runtime::Nrbf {

class RecordEmitter {
 public:
  // decimals: the texts Decimal values index (none: a Decimal cannot be written).
  explicit RecordEmitter(std::vector<std::uint8_t>& out, const std::vector<std::string>* decimals = nullptr)
      : _out(out), _decimals(decimals) {}

  void Header(std::int32_t rootId, std::int32_t headerId, std::int32_t majorVersion, std::int32_t minorVersion);
  void MessageEnd() { U8(RecordType::MessageEnd); }
  void Library(std::int32_t id, std::string_view name);
  void StringRecord(std::int32_t id, std::string_view text);
  // A class record that defines the layout m; its member values follow.
  void ClassWithLayout(const ClassMeta& m, std::int32_t id);
  // A class record of a layout defined earlier by the object layoutObjectId.
  void ClassWithId(std::int32_t id, std::int32_t layoutObjectId);
  void BinaryArray(std::int32_t id, BinaryArrayType shape, std::span<const std::int32_t> lengths,
                   std::span<const std::int32_t> lowerBounds, const MemberType& element);
  // ArraySinglePrimitive (with its element kind), ArraySingleObject or ArraySingleString.
  void SingleArray(RecordType record, std::int32_t id, std::int32_t length, PrimitiveType element);

  // A member of a class whose layout declares it as declared (null: the layout has no types).
  void Member(const Slot& s, const MemberType* declared) {
    if (declared && declared->binaryType == BinaryType::Primitive && s.kind == Slot::Kind::Primitive && !s.typed)
      Primitive(s.value);
    else
      SlotRecord(s);
  }
  // An element of an array whose elements are of the given kind.
  void Element(const Slot& s, BinaryType element) {
    if (element == BinaryType::Primitive && s.kind == Slot::Kind::Primitive)
      Primitive(s.value);
    else
      SlotRecord(s);
  }
  // The record a slot stands for: a null, a run of nulls, a typed primitive or a reference.
  // An Object slot (a record in place) is the caller's to write; it writes nothing here.
  void SlotRecord(const Slot& s);
  // The raw bytes of a primitive value.
  void Primitive(const Nrbf::Primitive& p);

 private:
  void U8(std::uint8_t v) { _out.push_back(v); }
  void U8(RecordType t) { _out.push_back(static_cast<std::uint8_t>(t)); }
  void Fixed(std::uint64_t v, int size) {
    std::size_t at = _out.size();
    _out.resize(at + static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) _out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v), 4); }
  void String(std::string_view s);
  void TypeInfo(const MemberType& t);

  std::vector<std::uint8_t>& _out;
  const std::vector<std::string>* _decimals;
};

}  // namespace corvane::Saving::Runtime::Nrbf
