// Appends the records of a binary object stream to a byte buffer, one record or value at a
// time. The tree writer (stream_writer.h) walks a record tree through it; the binder's tree
// builder writes a value graph through it directly, so a save builds no tree first. The
// caller decides the order of records; the emitter only knows how each one is laid out.
//
// Bytes are written into room made ahead of the written end (the buffer grows by doubling);
// the buffer is cut to what was written when the emitter goes, so it holds no slack after.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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
      : _out(out), _end(out.size()), _decimals(decimals) {}
  ~RecordEmitter() { _out.resize(_end); }
  RecordEmitter(const RecordEmitter&) = delete;
  RecordEmitter& operator=(const RecordEmitter&) = delete;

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
  // n bytes to write at the end.
  std::uint8_t* Grow(std::size_t n) {
    if (_out.size() - _end < n) [[unlikely]]
      Expand(n);
    std::uint8_t* p = _out.data() + _end;
    _end += n;
    return p;
  }
  void Expand(std::size_t n);
  void U8(std::uint8_t v) { *Grow(1) = v; }
  void U8(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
  // The low size bytes of v, little-endian.
  template <int SIZE>
  void Fixed(std::uint64_t v) {
    std::uint8_t* p = Grow(SIZE);
    if constexpr (std::endian::native == std::endian::little)
      std::memcpy(p, &v, SIZE);
    else
      for (int i = 0; i < SIZE; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void I32(std::int32_t v) { Fixed<4>(static_cast<std::uint32_t>(v)); }
  void String(std::string_view s);
  void TypeInfo(const MemberType& t);

  std::vector<std::uint8_t>& _out;
  std::size_t _end;  // bytes written; _out beyond it is room made ahead
  const std::vector<std::string>* _decimals;
};

}  // namespace corvane::Saving::Runtime::Nrbf
