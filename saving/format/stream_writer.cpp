/*
 * Turns a record tree into stream bytes by walking it depth first. Run frames the top-level
 * records, Object picks the layout for one record, and Class and Array come back to Object for
 * records held in their slots. The tree is only read, and the bytes go through one emitter into
 * the caller's vector.
 */
#include "saving/format/stream_writer.h"

#include "saving/format/record_emitter.h"

namespace corvane::Saving::Runtime::Nrbf {
namespace {

class Writer {
 public:
  Writer(const Stream& s, std::vector<std::uint8_t>& out) : _s(s), _e(out, &s.decimals) {}

  void Run() {
    _e.Header(_s.rootId, _s.headerId, _s.majorVersion, _s.minorVersion);
    for (std::uint32_t index : _s.topLevel) Object(index);
    _e.MessageEnd();
  }

 private:
  // In-place slots must form no cycle, since the recursion ends only at records that hold none.
  void Object(std::uint32_t index) {
    const ObjectRecord& o = _s.objects[index];
    for (std::uint32_t lib : o.libraries) _e.Library(_s.libraries[lib].id, _s.libraries[lib].name);
    switch (o.kind) {
      case ObjectRecord::Kind::String: _e.StringRecord(o.id, o.text); return;
      case ObjectRecord::Kind::Class: Class(o); return;
      case ObjectRecord::Kind::Array: Array(o); return;
    }
  }

  void Class(const ObjectRecord& o) {
    const ClassMeta& m = _s.classes[o.meta];
    if (o.record == RecordType::ClassWithId)
      _e.ClassWithId(o.id, m.objectId);
    else
      _e.ClassWithLayout(m, o.id);
    bool typed = m.HasTypes();
    for (std::size_t i = 0; i < o.slots.size(); ++i) {
      const Slot& s = o.slots[i];
      // A null type stands for a member with no declared type: the class has no types, or the slot
      // lies past the end of the list.
      _e.Member(s, typed && i < m.memberTypes.size() ? &m.memberTypes[i] : nullptr);
      // The nested record is written whole before the next member, so slot order is also byte
      // order.
      if (s.kind == Slot::Kind::Object) Object(s.object);
    }
  }

  void Array(const ObjectRecord& o) {
    if (o.record == RecordType::BinaryArray)
      _e.BinaryArray(o.id, o.arrayType, o.lengths, o.lowerBounds, o.elementType);
    else
      _e.SingleArray(o.record, o.id, o.lengths.empty() ? 0 : o.lengths[0], o.elementType.primitive);
    for (const Slot& s : o.slots) {
      _e.Element(s, o.elementType.binaryType);
      if (s.kind == Slot::Kind::Object) Object(s.object);
    }
  }

  const Stream& _s;
  RecordEmitter _e;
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
