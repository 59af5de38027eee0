/*
 * Parses the bytes of a .NET binary serialization stream into a Stream tree in one forward pass.
 * Run checks the header, reads top-level records until MessageEnd, then verifies the references.
 * ReadObject adds a record and reads its contents through ReadMembers or ReadElements; these call
 * ReadSlot, which comes back to ReadObject for records written in place. Libraries and class
 * layouts must come before their use, while references may point forward. Bad input ends in a
 * FormatException that carries a stream offset.
 */
#include "saving/format/stream_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "saving/format/format_exception.h"

namespace corvane::Saving::Runtime::Nrbf {
namespace {

// The types ReadObject has a case for. Run and ReadSlot ask here before calling it, so a type
// added to one list must be added to the other.
bool IsObjectRecord(RecordType t) {
  switch (t) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return true;
    default: return false;
  }
}

std::string RecordLabel(std::uint8_t byte) {
  auto name = RecordTypeName(static_cast<RecordType>(byte));
  // The byte may match no enumerator; its number is then all the message can show.
  return name.empty() ? fmt::format("unknown record type {}", byte) : std::string(name);
}

// What is being read, for the messages of a stream that ends too early or holds a record
// where none may be; the text is made only for a message.
struct Context {
  enum class Kind : std::uint8_t { Text, Record, Member, PrimitiveArray, Element };
  Kind kind = Kind::Text;
  PrimitiveType primitive = PrimitiveType::None;  // PrimitiveArray
  RecordType record = RecordType::SerializedStreamHeader;  // Record: named by its type
  std::uint32_t meta = 0;  // Member: the class layout and the member
  std::uint32_t member = 0;
  std::int64_t element = 0;  // Element
  // A view, so what it points at must outlive the context; the callers here pass string literals.
  std::string_view text;     // Text

  // Each sets the kind and the fields that kind reads (a record is read for every few stream
  // bytes, so the others are left as they are).
  void SetText(std::string_view t) {
    kind = Kind::Text;
    text = t;
  }
  void SetRecord(RecordType r) {
    kind = Kind::Record;
    record = r;
  }
  void SetMembers(std::uint32_t m) {
    kind = Kind::Member;
    meta = m;
    member = 0;
  }
  void SetElements(PrimitiveType p) {
    // None picks the kind for elements that are records, so both array loops can use this one
    // setter.
    kind = p == PrimitiveType::None ? Kind::Element : Kind::PrimitiveArray;
    primitive = p;
    element = 0;
  }
};

// Reads one stream, once: Run clears the tree but not the position, the layouts or the references
// gathered here.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::string_view source, Stream& into, Texts texts)
      : _b(bytes), _source(source), _s(into), _viewTexts(texts == Texts::Viewed) {}

  void Run() {
    _s.Clear();
    if (_b.empty()) Fail(0, "the stream is empty");
    // The limit also lets NewObject store a record's offset in 32 bits.
    if (_b.size() > MAX_STREAM_BYTES)
      Fail(0, fmt::format("the stream has {} bytes; save streams have at most {}", _b.size(), MAX_STREAM_BYTES));
    _s.size = _b.size();
    // About one record per 30 bytes in saves; the guess is capped so a large damaged stream
    // reserves little before it fails.
    std::size_t expected = std::min<std::size_t>(_b.size() / 24, 1u << 16);
    _s.objects.reserve(expected);
    _s.byId.Reserve(expected);
    // Texts take at most the stream's bytes, and slots about one per 8 bytes; the blocks are
    // claimed, not touched, so a guess too large costs no memory that is used.
    if (!_viewTexts) _s.texts.Reserve(std::min<std::size_t>(_b.size(), 1u << 20));
    _s.slotStore.Reserve(std::min<std::size_t>(_b.size() / 8 + 16, 1u << 16));
    _references.reserve(expected / 2);
    _elements.reserve(256);
    _context.SetText("SerializedStreamHeader");
    std::uint64_t start = _pos;
    if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      Fail(start, "the stream does not start with a SerializedStreamHeader record");
    _s.rootId = I32();
    _s.headerId = I32();
    _s.majorVersion = I32();
    _s.minorVersion = I32();
    if (_s.majorVersion != 1 || _s.minorVersion != 0)
      Fail(start, fmt::format("unsupported format version {}.{}", _s.majorVersion, _s.minorVersion));
    // Only MessageEnd leaves the loop normally. A stream that stops without one fails in U8, with
    // the context set below.
    for (;;) {
      start = _pos;
      // Set on each turn, since the record read before has put its own context in place.
      _context.SetText("the record list");
      std::uint8_t byte = U8();
      auto type = static_cast<RecordType>(byte);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary(start);
        continue;
      }
      if (!IsObjectRecord(type)) Fail(start, RecordLabel(byte) + " is not allowed at the top level");
      // Lists only records that stand at the top level; those written inside others are in objects
      // alone.
      _s.topLevel.push_back(ReadObject(type, start, 0));
    }
    if (_pos != _b.size()) Fail(_pos, fmt::format("{} bytes follow the MessageEnd record", _b.size() - _pos));
    // Has to wait for the whole stream, because a reference may come before the object it names.
    CheckReferences();
    // Offset 1 is where the root id stands, right after the header's type byte.
    if (!_s.Find(_s.rootId)) Fail(1, fmt::format("the root object {} is not in the stream", _s.rootId));
  }

 private:
  [[noreturn]] void Fail(std::uint64_t offset, std::string problem) const {
    throw FormatException(std::string(_source), offset, std::move(problem));
  }

  std::uint64_t Left() const { return _b.size() - _pos; }
  [[gnu::always_inline]] void Need(std::uint64_t n) const {
    // Compares with the bytes left instead of adding n to the position, so a large n cannot wrap.
    // Each read checks here first, which keeps the position within the stream and Left from going
    // below zero.
    if (Left() < n) [[unlikely]]
      FailShort(n);
  }
  // Kept out of line so that the readers inlined everywhere carry only a compare and a call, not
  // the making of the message.
  [[noreturn, gnu::noinline, gnu::cold]] void FailShort(std::uint64_t n) const {
    Fail(_pos, fmt::format("unexpected end of the stream inside {} ({} more bytes needed, {} left)", ContextText(), n, Left()));
  }
  [[gnu::always_inline]] std::uint8_t U8() {
    Need(1);
    return _b[_pos++];
  }
  // size little-endian bytes (1, 2, 4 or 8).
  template <int SIZE>
  [[gnu::always_inline]] std::uint64_t Bytes() {
    Need(SIZE);
    const std::uint8_t* p = _b.data() + _pos;
    std::uint64_t v = 0;
    // Copying into the low bytes of a zeroed value is right only where the host is little-endian;
    // elsewhere the loop builds it. Either way the bytes 01 02 give 0x0201.
    if constexpr (std::endian::native == std::endian::little)
      std::memcpy(&v, p, SIZE);
    else
      for (int i = 0; i < SIZE; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    _pos += SIZE;
    return v;
  }
  // Goes through the unsigned 32-bit type so that the top bit becomes the sign: FF FF FF FF gives
  // -1.
  [[gnu::always_inline]] std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bytes<4>())); }

  // A count or length: not negative and, at minUnit bytes per unit, within the bytes left.
  std::int32_t Count(const char* what, std::uint64_t minUnit) {
    std::uint64_t at = _pos;
    std::int32_t n = I32();
    if (n < 0) Fail(at, fmt::format("negative {} ({})", what, n));
    // The product is taken in 64 bits, so it cannot wrap for the small units used. A unit of 0
    // turns this test off, for arrays whose elements may be packed in null runs.
    if (static_cast<std::uint64_t>(n) * minUnit > Left())
      Fail(at, fmt::format("{} {} exceeds the {} bytes left", what, n, Left()));
    return n;
  }

  std::string ContextText() const {
    switch (_context.kind) {
      case Context::Kind::Text: break;
      case Context::Kind::Record: return std::string(RecordTypeName(_context.record));
      case Context::Kind::Member: {
        // The context holds indexes and no pointers, so it stays usable when the list of classes
        // grows and moves.
        const ClassMeta& m = _s.classes[_context.meta];
        return "member \"" + m.memberNames[_context.member] + "\" of " + m.name;
      }
      case Context::Kind::PrimitiveArray: return "an array of " + std::string(PrimitiveTypeName(_context.primitive));
      case Context::Kind::Element: return fmt::format("element {} of an array", _context.element);
    }
    return std::string(_context.text);
  }

  std::string String() { return std::string(StringView()); }
  // A length-prefixed string, viewed in place in the stream's bytes.
  std::string_view StringView() {
    std::uint64_t at = _pos;
    std::uint32_t length = 0;
    // Seven bits per byte, lowest first, with the high bit set when more follow: AC 02 gives 44 +
    // (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = U8();
      // The fifth byte may add only three bits, at 28 to 30, which keeps the length below 2^31.
      if (shift == 28 && (b & 0xF8) != 0) Fail(at, "string length prefix is out of range");
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
      if (shift == 28) Fail(at, "string length prefix is out of range");
    }
    // Checked before the view is made, so a view never reaches past the stream's end.
    if (length > Left()) Fail(at, fmt::format("string length {} exceeds the {} bytes left", length, Left()));
    std::string_view s(reinterpret_cast<const char*>(_b.data() + _pos), length);
    _pos += length;
    return s;
  }

  // A string as the tree holds it.
  std::string_view Text() {
    std::string_view s = StringView();
    // A viewed text points into the stream's bytes, which must then live as long as the tree.
    return _viewTexts ? s : _s.texts.Add(s);
  }

  PrimitiveType PrimitiveKind(const char* what) {
    std::uint64_t at = _pos;
    auto p = static_cast<PrimitiveType>(U8());
    if (!IsValidPrimitive(p)) Fail(at, fmt::format("invalid primitive type {} in {}", static_cast<int>(p), what));
    return p;
  }

  // Signed kinds are kept sign-extended, so AsInt64 reads them directly.
  template <class Signed>
  static std::uint64_t Extend(std::uint64_t bits) {
    // The byte FF read as an SByte becomes -1 and then 64 one bits; without the signed steps it
    // would read as 255.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<Signed>(bits)));
  }

  [[gnu::always_inline]] Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    switch (type) {
      case PrimitiveType::Boolean:
        p.bits = Bytes<1>();
        // The byte has already been consumed, so its offset is one back.
        if (p.bits > 1) Fail(_pos - 1, "a Boolean value is neither 0 nor 1");
        break;
      case PrimitiveType::Byte: p.bits = Bytes<1>(); break;
      case PrimitiveType::SByte: p.bits = Extend<std::int8_t>(Bytes<1>()); break;
      case PrimitiveType::Int16: p.bits = Extend<std::int16_t>(Bytes<2>()); break;
      case PrimitiveType::UInt16: p.bits = Bytes<2>(); break;
      case PrimitiveType::Int32: p.bits = Extend<std::int32_t>(Bytes<4>()); break;
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: p.bits = Bytes<4>(); break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: p.bits = Bytes<8>(); break;
      // A Decimal is stored as a length-prefixed text. AddDecimal returns a whole Primitive, which
      // replaces p.
      case PrimitiveType::Decimal: p = _s.AddDecimal(String()); break;
      case PrimitiveType::Char: p.bits = ReadChar(); break;
      default: break;  // no value bytes (kinds PrimitiveKind refuses)
    }
    return p;
  }

  std::uint32_t ReadChar() {
    std::uint64_t at = _pos;
    std::uint8_t b0 = U8();
    if (b0 < 0x80) return b0;
    // At most three bytes, since a Char is one UTF-16 unit; a lead byte for four is refused. E2 82
    // AC gives 0x20AC. Surrogate values pass and are kept as they are.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : -1;
    if (extra < 0) Fail(at, "invalid UTF-8 in a Char value");
    std::uint32_t cp = b0 & (extra == 1 ? 0x1F : 0x0F);
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b = U8();
      if ((b & 0xC0) != 0x80) Fail(at, "invalid UTF-8 in a Char value");
      cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
  }

  void ReadLibrary(std::uint64_t start) {
    _context.SetText("BinaryLibrary");
    Library lib;
    lib.id = I32();
    lib.name = String();
    // The index and the id are taken before the library is moved into the tree; the message for a
    // duplicate still needs the id.
    auto index = static_cast<std::uint32_t>(_s.libraries.size());
    std::int32_t id = lib.id;
    if (!_s.AddLibrary(std::move(lib))) Fail(start, fmt::format("library id {} is defined twice", id));
    // Held until the next NewObject, so the tree knows which record the library was written
    // before.
    _pendingLibraries.push_back(index);
  }

  void CheckLibrary(std::uint64_t at, std::int32_t id) const {
    if (!_s.FindLibrary(id)) Fail(at, fmt::format("library id {} is not defined before its use", id));
  }

  MemberType ReadTypeInfo(BinaryType type) {
    MemberType t;
    t.binaryType = type;
    // The extra bytes depend on the kind: a primitive type, a class name, or a class name with a
    // library id. Kinds under default have none, and reading any for them would shift all that
    // follows.
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = PrimitiveKind("a member type"); break;
      case BinaryType::SystemClass: t.className = Text(); break;
      case BinaryType::Class: {
        t.className = Text();
        std::uint64_t at = _pos;
        t.libraryId = I32();
        CheckLibrary(at, t.libraryId);
        break;
      }
      default: break;
    }
    return t;
  }

  BinaryType ReadBinaryType() {
    std::uint64_t at = _pos;
    std::uint8_t b = U8();
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail(at, fmt::format("invalid member type {}", b));
    return static_cast<BinaryType>(b);
  }

  [[gnu::always_inline]] void Register(std::uint64_t start, std::int32_t id, std::uint32_t index) {
    // Id 0 means no id: such records may repeat it, and they do not enter the index.
    if (id == 0) return;
    if (!_s.byId.Add(id, index)) Fail(start, fmt::format("object id {} is used twice", id));
  }

  [[gnu::always_inline]] std::uint32_t NewObject(ObjectRecord::Kind kind, RecordType type, std::uint64_t start) {
    // Copied from a blank record: GCC clears a new one with a slow string store.
    static const ObjectRecord BLANK;
    // The vector may move its records when it grows, so callers get an index; a reference like
    // this one holds only until the next record is added.
    ObjectRecord& o = _s.objects.emplace_back(BLANK);
    o.kind = kind;
    o.record = type;
    o.offset = static_cast<std::uint32_t>(start);  // the stream is at most MAX_STREAM_BYTES
    // The first record after the libraries takes them all; clearing the list keeps them from the
    // records that follow.
    if (!_pendingLibraries.empty()) {
      o.libraries = _s.KeepLibraries(_pendingLibraries);
      _pendingLibraries.clear();
    }
    return static_cast<std::uint32_t>(_s.objects.size() - 1);
  }

  void CheckDepth(std::uint64_t start, int depth) const {
    // Records nest through recursive calls, so this limit also bounds the use of the call stack.
    if (depth > MAX_NESTING_DEPTH) Fail(start, fmt::format("objects are nested deeper than {} levels", MAX_NESTING_DEPTH));
  }

  // A string record, the most common one, read without the dispatch of ReadObject.
  [[gnu::always_inline]] std::uint32_t ReadString(std::uint64_t start, int depth) {
    CheckDepth(start, depth);
    _context.SetRecord(RecordType::BinaryObjectString);
    std::uint32_t index = NewObject(ObjectRecord::Kind::String, RecordType::BinaryObjectString, start);
    std::int32_t id = I32();
    std::string_view text = StringView();
    _s.objects[index].id = id;
    _s.objects[index].text = _viewTexts ? text : _s.texts.Add(text);
    Register(start, id, index);
    return index;
  }

  std::uint32_t ReadObject(RecordType type, std::uint64_t start, int depth) {
    if (type == RecordType::BinaryObjectString) return ReadString(start, depth);
    CheckDepth(start, depth);
    _context.SetRecord(type);
    switch (type) {
      case RecordType::ClassWithId: {
        // Added before its contents are read, so a record always has a lower index than the
        // records written inside it.
        std::uint32_t index = NewObject(ObjectRecord::Kind::Class, type, start);
        std::int32_t id = I32();
        std::uint64_t at = _pos;
        std::int32_t metaId = I32();
        const std::uint32_t* meta = _metaById.Find(metaId);
        if (!meta) Fail(at, fmt::format("class layout {} is not defined before its use", metaId));
        _s.objects[index].id = id;
        // The layout's index is copied out at once, before ReadMembers can add more layouts to the
        // map.
        _s.objects[index].meta = *meta;
        // Registered before the members, so if a nested record reuses the id, the nested one is
        // reported.
        Register(start, id, index);
        ReadMembers(index, depth);
        return index;
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        std::uint32_t index = NewObject(ObjectRecord::Kind::Class, type, start);
        ClassMeta meta;
        meta.record = type;
        std::int32_t id = I32();
        meta.objectId = id;
        meta.name = String();
        // Each name takes at least its one length byte, so the count is held to the bytes left
        // before anything is reserved for it.
        std::int32_t count = Count("member count", 1);
        meta.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) meta.memberNames.push_back(String());
        if (meta.HasTypes()) {
          // The stream lists the kinds of all members first and their extra data after, so two
          // passes are needed.
          std::vector<BinaryType> kinds;
          kinds.reserve(static_cast<std::size_t>(count));
          for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
          meta.memberTypes.reserve(static_cast<std::size_t>(count));
          for (auto k : kinds) meta.memberTypes.push_back(ReadTypeInfo(k));
        }
        // The library id stands after the names and types, and only for classes that are not
        // system ones.
        if (!meta.IsSystem()) {
          std::uint64_t at = _pos;
          meta.libraryId = I32();
          CheckLibrary(at, meta.libraryId);
        }
        auto metaIndex = static_cast<std::uint32_t>(_s.classes.size());
        _s.classes.push_back(std::move(meta));
        // Stored before the members are read, so that a member of the same class written in place
        // can already refer to this layout by ClassWithId.
        if (id != 0) _metaById.Set(id, metaIndex);
        _s.objects[index].id = id;
        _s.objects[index].meta = metaIndex;
        Register(start, id, index);
        ReadMembers(index, depth);
        return index;
      }
      case RecordType::BinaryArray: {
        std::uint32_t index = NewObject(ObjectRecord::Kind::Array, type, start);
        // Valid while only the array's header is read, as that adds no records. Once elements are
        // read, nested records may move the list, so the code below goes by index.
        ObjectRecord& o = _s.objects[index];
        o.id = I32();
        std::uint64_t at = _pos;
        std::uint8_t shape = U8();
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) Fail(at, fmt::format("invalid array shape {}", shape));
        o.arrayType = static_cast<BinaryArrayType>(shape);
        at = _pos;
        std::int32_t rank = I32();
        if (rank < 1 || rank > 32) Fail(at, fmt::format("invalid array rank {}", rank));
        std::int32_t bounds[32];
        // No minimum per element: one null run of a few bytes can stand for a thousand elements.
        // The real limits are tested when the elements are read.
        for (std::int32_t i = 0; i < rank; ++i) bounds[i] = Count("array length", 0);
        o.lengths = _s.KeepNumbers(std::span<const std::int32_t>(bounds, static_cast<std::size_t>(rank)));
        // The shapes with offsets come last in the enum; only they have lower bounds, one per
        // dimension, after the lengths.
        if (o.arrayType >= BinaryArrayType::SingleOffset) {
          for (std::int32_t i = 0; i < rank; ++i) bounds[i] = I32();
          o.lowerBounds = _s.KeepNumbers(std::span<const std::int32_t>(bounds, static_cast<std::size_t>(rank)));
        }
        o.elementType = ReadTypeInfo(ReadBinaryType());
        Register(start, o.id, index);
        std::int64_t count = 1;
        for (auto l : _s.objects[index].lengths) {
          // Tested after each factor, so the product stays below 2^62 and cannot overflow. Lengths
          // 1000, 1000 and 3000 reach 3,000,000,000 and fail.
          count *= l;
          if (count > std::numeric_limits<std::int32_t>::max()) Fail(at, "array has more than 2^31 elements");
        }
        if (_s.objects[index].elementType.binaryType == BinaryType::Primitive)
          ReadPrimitiveElements(index, _s.objects[index].elementType.primitive, count, at);
        else
          ReadElements(index, count, at, depth);
        return index;
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        std::uint32_t index = NewObject(ObjectRecord::Kind::Array, type, start);
        _s.objects[index].id = I32();
        std::uint64_t at = _pos;
        std::int32_t length = Count("array length", 0);
        _s.objects[index].lengths = _s.KeepNumbers({length});
        Register(start, _s.objects[index].id, index);
        if (type == RecordType::ArraySinglePrimitive) {
          PrimitiveType p = PrimitiveKind("ArraySinglePrimitive");
          _s.objects[index].elementType = MemberType{BinaryType::Primitive, p, {}, 0};
          ReadPrimitiveElements(index, p, length, at);
        } else {
          // The record type alone tells the element type here; the stream holds no type bytes for
          // these two.
          _s.objects[index].elementType.binaryType =
              type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
          ReadElements(index, length, at, depth);
        }
        return index;
      }
      default: break;
    }
    // Fail does not return, so the function needs no value here.
    Fail(start, RecordLabel(static_cast<std::uint8_t>(type)) + " is not an object record");
  }

  void ReadMembers(std::uint32_t index, int depth) {
    std::uint32_t metaIndex = _s.objects[index].meta;
    std::size_t count = _s.classes[metaIndex].memberNames.size();
    // A class without members keeps its empty slots, and no storage is claimed.
    if (count == 0) return;
    // One slot per member, in a row of the tree's slots that records written in place (read
    // from a member) do not move; the record views it once all members are read.
    Slot* slots = _s.slotStore.Claim(count);
    for (std::size_t i = 0; i < count; ++i) {
      const ClassMeta& m = _s.classes[metaIndex];  // the list may grow while reading
      // Set again after what an earlier member read (a library, a record in place) changed it.
      if (_context.kind != Context::Kind::Member || _context.meta != metaIndex) _context.SetMembers(metaIndex);
      _context.member = static_cast<std::uint32_t>(i);
      // A member typed as primitive is stored as bare value bytes. Any other, and each member of a
      // layout without types, starts with a record type byte that ReadSlot reads.
      if (m.HasTypes() && m.memberTypes[i].binaryType == BinaryType::Primitive)
        std::construct_at(slots + i, Slot::Raw(ReadPrimitive(m.memberTypes[i].primitive)));
      else
        std::construct_at(slots + i, ReadSlot(depth + 1, false));
    }
    _s.objects[index].slots = {slots, count};
  }

  void ReadPrimitiveElements(std::uint32_t index, PrimitiveType p, std::int64_t count, std::uint64_t at) {
    int size = PrimitiveSize(p);
    // Kinds without a fixed size count as one byte, the least a value can take. 1000 Int32 values
    // need 4000 bytes, and a shorter stream fails before any slots are claimed.
    std::uint64_t minBytes = static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(size > 0 ? size : 1);
    if (minBytes > Left()) Fail(at, fmt::format("array of {} {} values exceeds the {} bytes left", count, PrimitiveTypeName(p), Left()));
    _context.SetElements(p);
    if (count == 0) return;
    Slot* slots = _s.slotStore.Claim(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) std::construct_at(slots + i, Slot::Raw(ReadPrimitive(p)));
    _s.objects[index].slots = {slots, static_cast<std::size_t>(count)};
  }

  void ReadElements(std::uint32_t index, std::int64_t count, std::uint64_t at, int depth) {
    // Elements that are not in a null run take at least a byte each, so the count can pass the
    // bytes left only by way of runs; the slack bounds how far.
    if (count > static_cast<std::int64_t>(Left()) + MAX_NULL_SLACK)
      Fail(at, fmt::format("array of {} elements exceeds the {} bytes left", count, Left()));
    // Elements are collected on a stack shared by all arrays (an element may be an array
    // written in place) and copied out at their final size.
    std::size_t base = _elements.size();
    std::int64_t filled = 0;
    while (filled < count) {
      // A nested record leaves its own context behind, so it is set again before the next element.
      if (_context.kind != Context::Kind::Element) _context.SetElements(PrimitiveType::None);
      _context.element = filled;
      std::uint64_t start = _pos;
      Slot s = ReadSlot(depth + 1, true);
      // A run has to end within the array, so filled lands exactly on count. With 5 elements left,
      // a run of 8 fails.
      if (s.Width() > count - filled)
        Fail(start, fmt::format("a run of {} nulls overruns the array ({} elements left)", s.Width(), count - filled));
      filled += s.Width();
      _elements.push_back(s);
    }
    KeepElements(index, base);
  }

  // Moves the slots from base to the top of the stack into the tree, as the record's slots.
  void KeepElements(std::uint32_t index, std::size_t base) {
    _s.objects[index].slots = _s.KeepSlots(std::span<const Slot>(_elements.data() + base, _elements.size() - base));
    // Drops just this array's slots, leaving those of the arrays around it in place; the stack
    // keeps its memory for the next one.
    _elements.resize(base);
  }

  [[gnu::always_inline]] Slot ReadSlot(int depth, bool inArray) {
    for (;;) {
      std::uint64_t start = _pos;
      std::uint8_t byte = U8();
      auto type = static_cast<RecordType>(byte);
      switch (type) {
        // A library may stand before the record that needs it. It fills no slot, so the loop goes
        // on to the record behind it.
        case RecordType::BinaryLibrary: ReadLibrary(start); continue;
        case RecordType::ObjectNull: return Slot::Null();
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // A member is a single slot, so a run that covers several has no place there.
          if (!inArray) Fail(start, RecordLabel(byte) + " outside an array");
          std::int32_t n = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
          // Refusing 0 and negative counts also makes sure that each slot moves ReadElements
          // forward.
          if (n <= 0) Fail(start, fmt::format("a run of {} nulls", n));
          Slot s = Slot::Nulls(n);
          // Keeps which of the two run records was used, as the count alone does not tell: a short
          // count may come in the long form.
          s.shortRun = type == RecordType::ObjectNullMultiple256;
          return s;
        }
        case RecordType::MemberReference: {
          std::int32_t id = I32();
          // Only noted here, as the object may not have been read yet; CheckReferences looks the
          // ids up at the end.
          _references.push_back(id);
          return Slot::Ref(id);
        }
        case RecordType::MemberPrimitiveTyped: return Slot::Typed(ReadPrimitive(PrimitiveKind("MemberPrimitiveTyped")));
        case RecordType::BinaryObjectString: return Slot::Inline(ReadString(start, depth));
        default: break;
      }
      // ContextText names the member or element being filled, since ReadObject has not yet set the
      // context of the new record.
      if (!IsObjectRecord(type)) Fail(start, RecordLabel(byte) + " is not allowed inside " + ContextText());
      // The record sets its own context; the member or element loop that called sets its
      // own again before it reads on.
      return Slot::Inline(ReadObject(type, start, depth));
    }
  }

  // Every id referred to names an object of the stream. The ids were listed as they were
  // read; only when one is missing are the records walked, to name the first that refers to
  // a missing object.
  void CheckReferences() const {
    bool missing = false;
    for (std::int32_t id : _references) missing = missing || !_s.Find(id);
    if (!missing) return;
    // Records are walked in the order they began in the stream, and the offset given is that of
    // the record holding the reference.
    for (auto& o : _s.objects)
      for (auto& s : o.slots)
        if (s.kind == Slot::Kind::Reference && !_s.Find(s.id))
          Fail(o.offset, fmt::format("a member of the record at this offset refers to object {}, which is not in the stream", s.id));
  }

  std::span<const std::uint8_t> _b;
  std::size_t _pos = 0;
  std::string_view _source;
  Context _context;
  Stream& _s;
  bool _viewTexts;
  // From the id of a class record to its layout's index in the tree's classes, for ClassWithId.
  IdIndex<std::int32_t, std::uint32_t> _metaById;
  std::vector<std::uint32_t> _pendingLibraries;
  std::vector<Slot> _elements;
  std::vector<std::int32_t> _references;  // ids of the reference slots read
};

}  // namespace

Stream ReadStream(std::span<const std::uint8_t> bytes, std::string_view source) {
  Stream s;
  // With Kept, texts go through the tree's own store instead of viewing the bytes.
  Reader(bytes, source, s, Texts::Kept).Run();
  return s;
}

void ReadStream(std::span<const std::uint8_t> bytes, std::string_view source, Stream& into, Texts texts) {
  // Whatever the tree held is cleared first. If reading throws, it is left with the part read so
  // far.
  Reader(bytes, source, into, texts).Run();
}

}  // namespace corvane::Saving::Runtime::Nrbf
