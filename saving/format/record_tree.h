// The neutral tree of a binary object stream: what the reader produces from any well-formed
// stream and what the writer turns into bytes. It names classes and libraries as text and
// builds no type of the program; the binder (saving/binder) maps it onto registered classes.
//
// Objects are kept in one list. A top-level record is listed in Stream::topLevel; a record
// written inside a member list or an array (nested value types, strings) is reached through
// its slot. Libraries are attached to the object record they precede.
//
// A record's slots, array bounds and libraries, a string record's text and a declared class
// name are views: the reader keeps what it reads in the tree's own stores (Stream::texts,
// slotStore, numberStore, indexStore), so a read allocates per block of records, not per
// record, and the views live as long as the tree or a copy of it. A tree built by hand puts
// its lists in the same stores (Stream::KeepSlots and the like) and views texts that outlive
// it (literals, in the tests).
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "saving/format/block_store.h"
#include "saving/format/nrbf_types.h"
#include "saving/format/object_ids.h"
#include "saving/format/text_store.h"

namespace corvane::Saving::Runtime::Nrbf {

// A primitive value as stored: the little-endian bits of fixed-size kinds (floats keep their
// exact bit pattern), the UTF-16 code unit of a Char; a Decimal's bits index its text in
// Stream::decimals. Packed (nine bytes) so that a slot holding one takes sixteen.
struct [[gnu::packed]] Primitive {
  PrimitiveType type = PrimitiveType::None;
  std::uint64_t bits = 0;

  bool AsBool() const { return bits != 0; }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
  std::uint64_t AsUInt64() const { return bits; }
  float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
  double AsDouble() const { return std::bit_cast<double>(bits); }

  static Primitive Bool(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
  static Primitive Int32(std::int32_t v) { return {PrimitiveType::Int32, static_cast<std::uint32_t>(v)}; }
  static Primitive Single(float v) { return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(v)}; }
  static Primitive Double(double v) { return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(v)}; }
  // Any integer kind, from its value (signed kinds sign-extended into bits).
  static Primitive Integer(PrimitiveType type, std::uint64_t bits) { return {type, bits}; }
};

// How a member or an array element is declared (member type info, array element type).
// className is a view: of the tree's texts when read; when written, of a name that outlives
// the writing (a registered class's name, a literal, a static), never of a temporary string.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
  std::string_view className;                     // SystemClass, Class
  std::int32_t libraryId = 0;                     // Class
  bool operator==(const MemberType&) const = default;
};

// One member value or array element (16 bytes; the smallest element takes one stream byte).
struct Slot {
  enum class Kind : std::uint8_t { Null, NullRun, Primitive, Reference, Object };
  Nrbf::Primitive value;
  Kind kind = Kind::Null;
  // Primitive: stored raw (a typed member or a primitive array) or as a typed record.
  bool typed = false;
  // NullRun: whether it was the one-byte form.
  bool shortRun = false;
  // One number, read by kind.
  union {
    // NullRun: the number of nulls one record stands for (arrays only).
    std::int32_t count = 0;
    // Reference: the id of the referenced object.
    std::int32_t id;
    // Object: the index into Stream::objects of a record written in place.
    std::uint32_t object;
  };

  static Slot Null() { return {}; }
  static Slot Raw(Nrbf::Primitive p) {
    Slot s;
    s.kind = Kind::Primitive;
    s.value = std::move(p);
    return s;
  }
  static Slot Typed(Nrbf::Primitive p) {
    Slot s = Raw(std::move(p));
    s.typed = true;
    return s;
  }
  static Slot Ref(std::int32_t id) {
    Slot s;
    s.kind = Kind::Reference;
    s.id = id;
    return s;
  }
  static Slot Inline(std::uint32_t index) {
    Slot s;
    s.kind = Kind::Object;
    s.object = index;
    return s;
  }
  static Slot Nulls(std::int32_t count) {
    Slot s;
    s.kind = Kind::NullRun;
    s.count = count;
    s.shortRun = count < 256;
    return s;
  }
  // Array elements this slot stands for.
  std::int64_t Width() const { return kind == Kind::NullRun ? count : 1; }
};
static_assert(sizeof(Slot) == 16);

// The layout of a class: written once, reused by later objects of the class.
struct ClassMeta {
  RecordType record = RecordType::ClassWithMembersAndTypes;
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty for the record kinds without types
  std::int32_t libraryId = 0;           // ClassWithMembers(AndTypes) only
  std::int32_t objectId = 0;            // the object whose record defined the layout

  bool HasTypes() const {
    return record == RecordType::ClassWithMembersAndTypes || record == RecordType::SystemClassWithMembersAndTypes;
  }
  bool IsSystem() const {
    return record == RecordType::SystemClassWithMembers || record == RecordType::SystemClassWithMembersAndTypes;
  }
};

struct Library {
  std::int32_t id = 0;
  std::string name;
};

// Laid out for size (128 bytes): a read writes one per record and the binder reads it back.
struct ObjectRecord {
  enum class Kind : std::uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  RecordType record = RecordType::ClassWithMembersAndTypes;
  // Array: its shape (bounds and element type below).
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::int32_t id = 0;
  // Class: index into Stream::classes; members in layout order.
  std::uint32_t meta = 0;
  std::uint32_t offset = 0;  // where the record starts in the stream (at most MAX_STREAM_BYTES)
  std::span<const std::uint32_t> libraries;  // indexes of the library records written just before

  // Array: bounds and element type; elements (a null run covers several).
  std::span<const std::int32_t> lengths;
  std::span<const std::int32_t> lowerBounds;
  MemberType elementType;
  std::span<const Slot> slots;  // members of a class, elements of an array
  // String.
  std::string_view text;

  // Elements of an array (the product of its lengths).
  std::int64_t ElementCount() const {
    std::int64_t n = 1;
    for (auto l : lengths) n *= l;
    return n;
  }
};

static_assert(sizeof(ObjectRecord) == 128);

struct Stream {
  // Bytes of the stream the tree was read from (0 for a tree built in memory).
  std::uint64_t size = 0;
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::int32_t majorVersion = 1;
  std::int32_t minorVersion = 0;
  std::vector<Library> libraries;
  std::vector<ClassMeta> classes;
  std::vector<ObjectRecord> objects;
  std::vector<std::uint32_t> topLevel;  // object indexes, in stream order
  ObjectIds byId;                              // object id -> index
  std::vector<std::string> decimals;           // texts of Decimal values
  TextStore texts;                             // texts of string records and declared class names
  BlockStore<Slot> slotStore;                  // ObjectRecord::slots
  BlockStore<std::int32_t> numberStore;        // ObjectRecord::lengths and lowerBounds
  BlockStore<std::uint32_t> indexStore;        // ObjectRecord::libraries

  // Copies of lists kept by the tree, for ObjectRecord's views.
  std::span<const Slot> KeepSlots(std::span<const Slot> slots) { return slotStore.Add(slots); }
  std::span<const Slot> KeepSlots(std::initializer_list<Slot> slots) { return KeepSlots(std::span<const Slot>(slots.begin(), slots.size())); }
  std::span<const std::int32_t> KeepNumbers(std::span<const std::int32_t> numbers) { return numberStore.Add(numbers); }
  std::span<const std::int32_t> KeepNumbers(std::initializer_list<std::int32_t> numbers) {
    return KeepNumbers(std::span<const std::int32_t>(numbers.begin(), numbers.size()));
  }
  std::span<const std::uint32_t> KeepLibraries(std::span<const std::uint32_t> indexes) { return indexStore.Add(indexes); }
  std::span<const std::uint32_t> KeepLibraries(std::initializer_list<std::uint32_t> indexes) {
    return KeepLibraries(std::span<const std::uint32_t>(indexes.begin(), indexes.size()));
  }

  // Empties the tree (views of its texts and lists end), keeping the room of its lists and
  // stores for the next read.
  void Clear() {
    size = 0;
    rootId = 1;
    headerId = -1;
    majorVersion = 1;
    minorVersion = 0;
    libraries.clear();
    classes.clear();
    objects.clear();
    topLevel.clear();
    byId.Clear();
    decimals.clear();
    texts.Clear();
    slotStore.Clear();
    numberStore.Clear();
    indexStore.Clear();
    _libraryById.clear();
  }

  const ObjectRecord* Find(std::int32_t id) const {
    const std::uint32_t* index = byId.Find(id);
    return index ? &objects[*index] : nullptr;
  }
  // Adds a library; false (nothing added) when its id is taken.
  bool AddLibrary(Library library) {
    auto index = static_cast<std::uint32_t>(libraries.size());
    if (!_libraryById.emplace(library.id, index).second) return false;
    libraries.push_back(std::move(library));
    return true;
  }
  const Library* FindLibrary(std::int32_t id) const {
    auto it = _libraryById.find(id);
    return it == _libraryById.end() ? nullptr : &libraries[it->second];
  }
  // A Decimal value of the given text.
  Primitive AddDecimal(std::string text) {
    decimals.push_back(std::move(text));
    return {PrimitiveType::Decimal, decimals.size() - 1};
  }
  const std::string& DecimalText(const Primitive& p) const { return decimals[static_cast<std::size_t>(p.bits)]; }

 private:
  std::unordered_map<std::int32_t, std::uint32_t> _libraryById;
};

}  // namespace corvane::Saving::Runtime::Nrbf
