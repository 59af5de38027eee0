/*
 * Turns a parsed record stream into live objects. Root starts at the root record, Resolve and
 * ResolveName map a record to its registered class, and that class's readRecord fills the memory,
 * calling back into ReadNested for members held by value and ObjectValue for shared objects. These
 * calls recurse, and the tables in the room keep their state for each record: which class it has,
 * whether it is being read and the object built from it. Depth, repeated reads and array elements
 * are all limited, and problems end in an exception naming the source and offset.
 */
#include "saving/binder/tree_binder.h"

#include "saving/binder/codec.h"
#include <fmt/format.h>

#include "saving/format/format_exception.h"
#include "saving/format/stream_reader.h"

namespace corvane::Saving::Runtime {

using Nrbf::ObjectRecord;
using Nrbf::Slot;

// Holds one level of nesting while a record is being read and gives it back on return or when the
// read throws. Records nest through recursive calls, so without the limit a deep stream could
// exhaust the stack. Exactly MAX_NESTING_DEPTH levels are still accepted.
class TreeBinder::Enter {
 public:
  Enter(TreeBinder& b, const ObjectRecord& at) : _b(b) {
    if (++_b._depth > Nrbf::MAX_NESTING_DEPTH)
      _b.Fail(at, fmt::format("objects are nested deeper than {} levels", Nrbf::MAX_NESTING_DEPTH));
  }
  ~Enter() { --_b._depth; }

 private:
  TreeBinder& _b;
};

// Uses the caller's room when one is given, so its tables can be reused between streams, and
// otherwise its own. The read budget grows with the stream: 100 objects allow 4 * 100 + 1024 =
// 1424 nested reads.
TreeBinder::TreeBinder(const Nrbf::Stream& stream, std::string source, const TypeNameBinder* names, Room* room)
    : _s(stream), _source(std::move(source)), _names(names), _room(room ? *room : _ownRoom),
      // A record reached through several by-value members is read once per member; the
      // budget stops graphs that share records to multiply the work.
      _readBudget(4 * stream.objects.size() + 1024),
      _elementBudget(ELEMENTS_PER_STREAM_BYTE * static_cast<std::int64_t>(stream.size) + Nrbf::MAX_NULL_SLACK) {
  _room.built.assign(stream.objects.size(), nullptr);
  // One state per record: 0 is not being read and has no object kept, 1 is being read, and 2 has a
  // finished object in built. Resetting every entry keeps results of an earlier stream in a reused
  // room from being taken for this one's.
  _room.state.assign(stream.objects.size(), 0);
  _room.classOfMeta.assign(stream.classes.size(), nullptr);
  _room.classOfArray.clear();
  _room.memberMaps.assign(stream.classes.size(), MemberMap{});
  _room.indexes.Clear();
}

TreeBinder::~TreeBinder() {
  // The objects built belong to the graph returned (or to nobody after a failure).
  _room.built.clear();
  _room.classOfArray.clear();
}

void TreeBinder::SpendElements(std::int64_t count, const ObjectRecord& at) {
  // The budget is a running total for the whole stream, so many medium arrays use it up just as
  // one huge array does. Reaching exactly zero is still allowed.
  _elementBudget -= count;
  if (_elementBudget < 0)
    Fail(at, fmt::format("the stream would build more than {} array elements ({} per byte of the stream, and {} more)",
                         ELEMENTS_PER_STREAM_BYTE * static_cast<std::int64_t>(_s.size) + Nrbf::MAX_NULL_SLACK,
                         ELEMENTS_PER_STREAM_BYTE, Nrbf::MAX_NULL_SLACK));
}

void TreeBinder::Fail(const ObjectRecord& at, const std::string& problem) const {
  throw Nrbf::FormatException(_source, at.offset, problem);
}

Value TreeBinder::Root(const ClassInfo* expected) {
  const ObjectRecord* root = _s.Find(_s.rootId);
  // There is no record to take an offset from, so 1 is reported.
  if (!root) throw Nrbf::FormatException(_source, 1, fmt::format("the root object {} is not in the stream", _s.rootId));
  if (expected) {
    // The class is checked before anything is built, so a stream of the wrong kind fails without
    // constructing its objects.
    const ClassInfo& found = Resolve(*root);
    // Still an invalid cast, as unboxing the root would be, but naming the file and offset.
    if (&found != expected)
      throw engine::InvalidCastException(fmt::format("{}: offset {}: the root object is a {} where a {} is stored", _source,
                                                     root->offset, ShortTypeNameForMessage(found.name),
                                                     ShortTypeNameForMessage(expected->name)));
  }
  // The root has no owner, so it stands as its own for error positions.
  return ObjectValue(Slot::Ref(_s.rootId), *root);
}

// Follows a reference slot to its record. The owner is needed only to place the error, since a
// slot that leads nowhere has no record of its own to report.
const ObjectRecord& TreeBinder::Referenced(const Slot& slot, const ObjectRecord& owner) {
  if (slot.kind == Slot::Kind::Reference) {
    if (const ObjectRecord* r = _s.Find(slot.id)) return *r;
    Fail(owner, fmt::format("reference to object {}, which is not in the stream", slot.id));
  }
  Fail(owner, "expected an object, found a primitive value or null");
}

namespace {
// Builds the type name under which an array is looked up, from its element type: an Int32
// primitive gives System.Int32[], and an element that is itself an Int32 array gives
// System.Int32[][].
std::string ArrayTypeName(const Nrbf::MemberType& e) {
  using Nrbf::BinaryType;
  switch (e.binaryType) {
    case BinaryType::Primitive: return "System." + std::string(Nrbf::PrimitiveTypeName(e.primitive)) + "[]";
    case BinaryType::String: return "System.String[]";
    case BinaryType::Object: return "System.Object[]";
    case BinaryType::SystemClass:
    case BinaryType::Class: return std::string(e.className) + "[]";
    case BinaryType::ObjectArray: return "System.Object[][]";
    case BinaryType::StringArray: return "System.String[][]";
    case BinaryType::PrimitiveArray: return "System." + std::string(Nrbf::PrimitiveTypeName(e.primitive)) + "[][]";
  }
  return "?";
}
}  // namespace

// Finds the class by the name in the stream and remembers it, per class description or per array
// element type, so later records of the same type skip the lookup. An unknown name is an error,
// which limits what a stream can create to the registered classes and those the name binder
// returns.
const ClassInfo& TreeBinder::ResolveName(const ObjectRecord& record) {
  std::string name;
  std::string library;
  switch (record.kind) {
    case ObjectRecord::Kind::String: return ClassOf<std::string>();
    case ObjectRecord::Kind::Class: {
      if (const ClassInfo* known = _room.classOfMeta[record.meta]) return *known;
      const Nrbf::ClassMeta& meta = _s.classes[record.meta];
      name = meta.name;
      if (!meta.IsSystem())
        if (const Nrbf::Library* lib = _s.FindLibrary(meta.libraryId)) library = lib->name;
      break;
    }
    case ObjectRecord::Kind::Array: {
      // An array with an explicit lower bound counts as an ordinary one if that bound is 0. Bounds
      // of {0} pass, while {1} or two lengths are refused.
      bool single = record.lengths.size() == 1 &&
                    (record.arrayType == Nrbf::BinaryArrayType::Single ||
                     (record.arrayType == Nrbf::BinaryArrayType::SingleOffset && record.lowerBounds[0] == 0));
      if (!single)
        Fail(record, "array " + ShortTypeNameForMessage(ArrayTypeName(record.elementType)) +
                         " has more than one dimension or a lower bound; only single-dimension arrays are read");
      // Arrays have no class description to index by, so the cache is a short list searched by
      // element type.
      for (const auto& [element, known] : _room.classOfArray)
        if (element == record.elementType) return *known;
      name = ArrayTypeName(record.elementType);
      if (record.elementType.binaryType == Nrbf::BinaryType::Class)
        if (const Nrbf::Library* lib = _s.FindLibrary(record.elementType.libraryId)) library = lib->name;
      break;
    }
  }
  // The name binder is asked first and can redirect a name; the registry is used only when it
  // gives no class.
  const ClassInfo* info = _names ? _names->BindToType(library, name) : nullptr;
  try {
    if (!info) info = SaveTypes::FindName(name);
  } catch (const engine::ArgumentException& e) {
    // Rethrown as a format error, so that the message carries the source and offset.
    Fail(record, e.what());
  }
  // Strings returned early above, so a record that is not a class here is an array.
  if (info) {
    if (record.kind == ObjectRecord::Kind::Class)
      _room.classOfMeta[record.meta] = info;
    else
      _room.classOfArray.emplace_back(record.elementType, info);
    return *info;
  }
  Fail(record, "type " + ShortTypeNameForMessage(name) + (library.empty() ? std::string() : " (" + ShortTypeNameForMessage(library) + ")") +
                   " is not allowed in save files");
}

// Reads a record into memory the caller already owns, as for a member held by value. Nothing is
// shared: two members that refer to the same record each get their own copy, which is why repeated
// reads are counted against a budget.
void TreeBinder::ReadNested(void* self, const ClassInfo& info, const Slot& slot, const ObjectRecord& owner) {
  if (slot.kind == Slot::Kind::Null) {
    if (info.valueType) Fail(owner, "null where a value of " + info.name + " is stored");
    return;  // stays at its default
  }
  const ObjectRecord& record = Record(slot, owner);
  const ClassInfo& found = Resolve(record);
  // Must come before readRecord, which casts self to the type of info without a check of its own.
  if (&found != &info) Fail(record, "expected " + info.name + ", found " + found.name);
  std::uint32_t index = IndexOf(record);
  // State 1 means this record is still being read further up the call chain, so following it again
  // would never end.
  if (_room.state[index] == 1) Fail(record, fmt::format("object {} refers to itself; cycles are not supported", record.id));
  if (++_reads > _readBudget) Fail(record, "the stream refers to the same objects too often");
  Enter enter(*this, record);
  _room.state[index] = 1;
  info.readRecord(self, record, *this);
  // If ObjectValue had already built this record as a shared object, the state returns to 2 so
  // that object can still be handed out. Otherwise it returns to 0 and the next member may read
  // the record again.
  _room.state[index] = _room.built[index] ? 2 : 0;
}

// Gives a slot's content as a Value. Unlike ReadNested it builds each object record once and keeps
// it, so two references to object 7 yield the same shared object.
Value TreeBinder::ObjectValue(const Slot& slot, const ObjectRecord& owner) {
  switch (slot.kind) {
    case Slot::Kind::Null: return Value();
    case Slot::Kind::NullRun: Fail(owner, "a run of nulls where one value is stored");
    case Slot::Kind::Primitive: {
      const Nrbf::Primitive& p = slot.value;
      // Each case picks the C++ type that matches the stored one, because a Value is later asked
      // for exactly one type: a stored Int16 must not come out as an int32_t.
      switch (p.type) {
        case Nrbf::PrimitiveType::Boolean: return Value::Of(p.AsBool());
        case Nrbf::PrimitiveType::Byte: return Value::Of(static_cast<std::uint8_t>(p.bits));
        case Nrbf::PrimitiveType::SByte: return Value::Of(static_cast<std::int8_t>(p.AsInt64()));
        case Nrbf::PrimitiveType::Char: return Value::Of(static_cast<char16_t>(p.bits));
        case Nrbf::PrimitiveType::Int16: return Value::Of(static_cast<std::int16_t>(p.AsInt64()));
        case Nrbf::PrimitiveType::UInt16: return Value::Of(static_cast<std::uint16_t>(p.bits));
        case Nrbf::PrimitiveType::Int32: return Value::Of(static_cast<std::int32_t>(p.AsInt64()));
        case Nrbf::PrimitiveType::UInt32: return Value::Of(static_cast<std::uint32_t>(p.bits));
        case Nrbf::PrimitiveType::Int64: return Value::Of(p.AsInt64());
        case Nrbf::PrimitiveType::UInt64: return Value::Of(p.AsUInt64());
        case Nrbf::PrimitiveType::Single: return Value::Of(p.AsSingle());
        case Nrbf::PrimitiveType::Double: return Value::Of(p.AsDouble());
        default: Fail(owner, "type System." + std::string(Nrbf::PrimitiveTypeName(p.type)) + " is not allowed in save files");
      }
    }
    default: break;
  }
  const ObjectRecord& record = Record(slot, owner);
  // Strings are copied out at each use and take no part in the state table, as they cannot refer
  // to other records.
  if (record.kind == ObjectRecord::Kind::String) return Value::Of(std::string(record.text));
  std::uint32_t index = IndexOf(record);
  if (_room.state[index] == 2) return Value(_room.built[index]);
  if (_room.state[index] == 1) Fail(record, fmt::format("object {} refers to itself; cycles are not supported", record.id));
  const ClassInfo& info = Resolve(record);
  // Primitive classes have no object to create, so the value is taken out of the record and
  // returned as if it had been stored directly.
  if (info.kind == ClassKind::Primitive && record.kind == ObjectRecord::Kind::Class) {
    // A boxed primitive written as its own class (a root): the m_value member.
    int member = -1;
    const Nrbf::ClassMeta& meta = _s.classes[record.meta];
    for (std::size_t i = 0; i < meta.memberNames.size(); ++i)
      if (meta.memberNames[i] == "m_value") member = static_cast<int>(i);
    // The stored type must match the class as well: an Int32 record whose m_value is an Int64 is
    // refused. Since the slot is then known to be a primitive, the call below goes just one level
    // deeper.
    if (member < 0 || record.slots[static_cast<std::size_t>(member)].kind != Slot::Kind::Primitive ||
        record.slots[static_cast<std::size_t>(member)].value.type != info.primitive)
      Fail(record, info.name + " lacks its m_value member");
    return ObjectValue(record.slots[static_cast<std::size_t>(member)], record);
  }
  // These classes have no object to build here, and a class without a create function would
  // otherwise be called through an empty pointer.
  if (info.kind == ClassKind::Primitive || info.kind == ClassKind::String || info.kind == ClassKind::Object || !info.create)
    Fail(record, "type " + info.name + " cannot be stored as an object record");
  Enter enter(*this, record);
  // Marked before reading, so a member that leads back to this record is caught as a cycle.
  _room.state[index] = 1;
  std::shared_ptr<Object> o = info.create();
  info.readRecord(o->Data(), record, *this);
  // Stored only after readRecord has finished, so a half-filled object is never handed to another
  // reference.
  _room.built[index] = o;
  _room.state[index] = 2;
  return Value(std::move(o));
}

void TreeBinder::FailNotText(const ObjectRecord& record) { Fail(record, "expected a string, found " + Resolve(record).name); }

void TreeBinder::FailNotPrimitive(const Slot& slot, Nrbf::PrimitiveType type, const ObjectRecord& owner) const {
  // Fail throws, so the message after this branch is reached only by a primitive of the wrong
  // type, whose type can then be named.
  if (slot.kind != Slot::Kind::Primitive)
    Fail(owner, "expected a value of System." + std::string(Nrbf::PrimitiveTypeName(type)) + ", found " +
                    (slot.kind == Slot::Kind::Null ? std::string("null") : std::string("an object")));
  Fail(owner, "expected a value of System." + std::string(Nrbf::PrimitiveTypeName(type)) + ", found System." +
                  std::string(Nrbf::PrimitiveTypeName(slot.value.type)));
}

}  // namespace corvane::Saving::Runtime
