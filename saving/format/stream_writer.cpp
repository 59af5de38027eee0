#include "saving/format/stream_writer.h"

#include "engine/exceptions.h"

namespace corvane::Saving::Runtime::Nrbf {
namespace {

class Writer {
 public:
  Writer(const Stream& s, std::vector<std::uint8_t>& out) : _s(s), _out(out) {}

  void Run() {
    U8(RecordType::SerializedStreamHeader);
    I32(_s.rootId);
    I32(_s.headerId);
    I32(_s.majorVersion);
    I32(_s.minorVersion);
    for (std::uint32_t index : _s.topLevel) Object(index);
    U8(RecordType::MessageEnd);
  }

 private:
  void U8(std::uint8_t v) { _out.push_back(v); }
  void U8(RecordType t) { _out.push_back(static_cast<std::uint8_t>(t)); }
  void Fixed(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v), 4); }
  void String(const std::string& s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      _out.push_back(b);
    } while (n);
    _out.insert(_out.end(), s.begin(), s.end());
  }

  void Primitive(const Nrbf::Primitive& p) {
    switch (p.type) {
      case PrimitiveType::Decimal: String(_s.DecimalText(p)); return;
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
      default: break;
    }
    int size = PrimitiveSize(p.type);
    if (size == 0) throw engine::ArgumentException("cannot write a primitive of type " + std::to_string(static_cast<int>(p.type)));
    Fixed(p.bits, size);
  }

  void TypeInfo(const MemberType& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: String(t.className); break;
      case BinaryType::Class:
        String(t.className);
        I32(t.libraryId);
        break;
      default: break;
    }
  }

  void Object(std::uint32_t index) {
    const ObjectRecord& o = _s.objects[index];
    for (std::uint32_t lib : o.libraries) {
      U8(RecordType::BinaryLibrary);
      I32(_s.libraries[lib].id);
      String(_s.libraries[lib].name);
    }
    switch (o.kind) {
      case ObjectRecord::Kind::String:
        U8(RecordType::BinaryObjectString);
        I32(o.id);
        String(o.text);
        return;
      case ObjectRecord::Kind::Class: Class(o); return;
      case ObjectRecord::Kind::Array: Array(o); return;
    }
  }

  void Class(const ObjectRecord& o) {
    const ClassMeta& m = _s.classes[o.meta];
    if (o.record == RecordType::ClassWithId) {
      U8(RecordType::ClassWithId);
      I32(o.id);
      I32(m.objectId);
    } else {
      U8(m.record);
      I32(o.id);
      String(m.name);
      I32(static_cast<std::int32_t>(m.memberNames.size()));
      for (auto& n : m.memberNames) String(n);
      if (m.HasTypes()) {
        for (auto& t : m.memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
        for (auto& t : m.memberTypes) TypeInfo(t);
      }
      if (!m.IsSystem()) I32(m.libraryId);
    }
    for (std::size_t i = 0; i < o.slots.size(); ++i) {
      const Slot& s = o.slots[i];
      if (m.HasTypes() && m.memberTypes[i].binaryType == BinaryType::Primitive && s.kind == Slot::Kind::Primitive && !s.typed)
        Primitive(s.value);
      else
        Value(s);
    }
  }

  void Array(const ObjectRecord& o) {
    bool primitiveElements = o.elementType.binaryType == BinaryType::Primitive;
    U8(o.record);
    I32(o.id);
    if (o.record == RecordType::BinaryArray) {
      U8(static_cast<std::uint8_t>(o.arrayType));
      I32(static_cast<std::int32_t>(o.lengths.size()));
      for (auto l : o.lengths) I32(l);
      for (auto l : o.lowerBounds) I32(l);
      U8(static_cast<std::uint8_t>(o.elementType.binaryType));
      TypeInfo(o.elementType);
    } else {
      I32(o.lengths.empty() ? 0 : o.lengths[0]);
      if (o.record == RecordType::ArraySinglePrimitive) U8(static_cast<std::uint8_t>(o.elementType.primitive));
    }
    for (const Slot& s : o.slots) {
      if (primitiveElements && s.kind == Slot::Kind::Primitive)
        Primitive(s.value);
      else
        Value(s);
    }
  }

  void Value(const Slot& s) {
    switch (s.kind) {
      case Slot::Kind::Null: U8(RecordType::ObjectNull); return;
      case Slot::Kind::NullRun:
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
      case Slot::Kind::Object: Object(s.object); return;
    }
  }

  const Stream& _s;
  std::vector<std::uint8_t>& _out;
};

}  // namespace

void WriteStream(const Stream& stream, std::vector<std::uint8_t>& out) { Writer(stream, out).Run(); }

std::vector<std::uint8_t> WriteStream(const Stream& stream) {
  std::vector<std::uint8_t> out;
  out.reserve(256);
  WriteStream(stream, out);
  return out;
}

}  // namespace corvane::Saving::Runtime::Nrbf
