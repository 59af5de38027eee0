/*
 * Lays out each record as a kind byte followed by its fields, with little-endian integers and
 * length-prefixed strings. The record methods append through a few small helpers, which take their
 * room from Grow; that calls Expand when the buffer is full and moves the written end forward.
 * Ids, counts and record order are written as given, so the caller must follow a class or array
 * record with the matching members or elements.
 */
#include "saving/format/record_emitter.h"

#include <algorithm>
#include <cstring>

#include "engine/exceptions.h"

namespace corvane::Saving::Runtime::Nrbf {

void RecordEmitter::Header(std::int32_t rootId, std::int32_t headerId, std::int32_t majorVersion,
                           std::int32_t minorVersion) {
  U8(RecordType::SerializedStreamHeader);
  I32(rootId);
  I32(headerId);
  I32(majorVersion);
  I32(minorVersion);
}

void RecordEmitter::Library(std::int32_t id, std::string_view name) {
  U8(RecordType::BinaryLibrary);
  I32(id);
  String(name);
}

void RecordEmitter::StringRecord(std::int32_t id, std::string_view text) {
  U8(RecordType::BinaryObjectString);
  I32(id);
  String(text);
}

void RecordEmitter::ClassWithLayout(const ClassMeta& m, std::int32_t id) {
  U8(m.record);
  I32(id);
  String(m.name);
  I32(static_cast<std::int32_t>(m.memberNames.size()));
  for (auto& n : m.memberNames) String(n);
  if (m.HasTypes()) {
    // The kind bytes of all members come before the extra info of the first one, so the two loops
    // cannot be merged.
    for (auto& t : m.memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
    for (auto& t : m.memberTypes) TypeInfo(t);
  }
  // System classes carry no library id in the stream.
  if (!m.IsSystem()) I32(m.libraryId);
}

void RecordEmitter::ClassWithId(std::int32_t id, std::int32_t layoutObjectId) {
  U8(RecordType::ClassWithId);
  I32(id);
  I32(layoutObjectId);
}

void RecordEmitter::BinaryArray(std::int32_t id, BinaryArrayType shape, std::span<const std::int32_t> lengths,
                                std::span<const std::int32_t> lowerBounds, const MemberType& element) {
  U8(RecordType::BinaryArray);
  I32(id);
  U8(static_cast<std::uint8_t>(shape));
  I32(static_cast<std::int32_t>(lengths.size()));
  for (auto l : lengths) I32(l);
  // Bounds are written whatever the shape, so the caller passes one per dimension for the offset
  // shapes and an empty span for the others.
  for (auto l : lowerBounds) I32(l);
  U8(static_cast<std::uint8_t>(element.binaryType));
  TypeInfo(element);
}

void RecordEmitter::SingleArray(RecordType record, std::int32_t id, std::int32_t length, PrimitiveType element) {
  U8(record);
  I32(id);
  I32(length);
  if (record == RecordType::ArraySinglePrimitive) U8(static_cast<std::uint8_t>(element));
}

void RecordEmitter::SlotRecord(const Slot& s) {
  switch (s.kind) {
    case Slot::Kind::Null: U8(RecordType::ObjectNull); return;
    case Slot::Kind::NullRun:
      // A count byte holds at most 255. A small run not marked short keeps the four-byte form, so
      // 10 nulls take two bytes or five depending on the slot.
      if (s.shortRun && s.count < 256) {
        U8(RecordType::ObjectNullMultiple256);
        U8(static_cast<std::uint8_t>(s.count));
      } else {
        U8(RecordType::ObjectNullMultiple);
        I32(s.count);
      }
      return;
    case Slot::Kind::Primitive:
      U8(RecordType::MemberPrimitiveTyped);
      U8(static_cast<std::uint8_t>(s.value.type));
      Primitive(s.value);
      return;
    case Slot::Kind::Reference:
      U8(RecordType::MemberReference);
      I32(s.id);
      return;
    case Slot::Kind::Object: return;
  }
}

void RecordEmitter::Primitive(const Nrbf::Primitive& p) {
  switch (p.type) {
    case PrimitiveType::Decimal:
      // Without a text for this index the break leads to the throw at the end, before any byte of
      // the value is written.
      if (!_decimals || p.bits >= _decimals->size()) break;
      String((*_decimals)[static_cast<std::size_t>(p.bits)]);
      return;
    // The code unit is written as one to three UTF-8 bytes without a length: 0x41 stays 41, and
    // 0x20AC becomes E2 82 AC.
    case PrimitiveType::Char: {
      auto c = static_cast<std::uint32_t>(p.bits);
      if (c < 0x80) {
        U8(static_cast<std::uint8_t>(c));
      } else if (c < 0x800) {
        U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
        U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
      } else {
        U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
        U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
      }
      return;
    }
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: U8(static_cast<std::uint8_t>(p.bits)); return;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: Fixed<2>(p.bits); return;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: Fixed<4>(p.bits); return;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: Fixed<8>(p.bits); return;
    default: break;
  }
  throw engine::ArgumentException("cannot write a primitive of type " + std::to_string(static_cast<int>(p.type)));
}

void RecordEmitter::Expand(std::size_t n) {
  // At least doubling keeps the average cost of an append constant; an empty buffer asked for 4
  // bytes grows to 256. The resize can move the data, so a pointer from Grow is good only until
  // the next call.
  _out.resize(std::max(_end + n, std::max<std::size_t>(2 * _out.size(), 256)));
}

void RecordEmitter::String(std::string_view s) {
  std::uint8_t prefix[5];
  std::size_t length = 0;
  auto n = static_cast<std::uint32_t>(s.size());
  // The length goes out seven bits at a time, lowest first, with the high bit set while more
  // follow: 300 becomes AC 02. An empty string still needs its single 0 byte, hence the do loop.
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    prefix[length++] = b;
  } while (n);
  std::uint8_t* p = Grow(length + s.size());
  std::memcpy(p, prefix, length);
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!s.empty()) std::memcpy(p + length, s.data(), s.size());
}

void RecordEmitter::TypeInfo(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: String(t.className); break;
    case BinaryType::Class:
      String(t.className);
      I32(t.libraryId);
      break;
    // The other kinds are fully described by their kind byte, so nothing follows.
    default: break;
  }
}

}  // namespace corvane::Saving::Runtime::Nrbf
