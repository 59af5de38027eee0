/*
 * Feeds BinarySerializer damaged and hand-made streams and checks that they end in an engine
 * exception or, for random flips, at least in no other kind of failure. One group starts from the
 * valid bytes of RealSave and cuts or flips them; the other assembles streams byte by byte with
 * Builder, or through the Nrbf::Stream tree and WriteStream when the layout is larger. Targeted
 * cases also check the message and the source name passed to Deserialize.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "saving/adaptable_save.h"
#include "saving/binary_serializer.h"
#include "saving/format/format_exception.h"
#include "saving/format/stream_reader.h"
#include "saving/format/stream_writer.h"
#include "tests/saving/test_records.h"

namespace {
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;
using Bytes = std::vector<std::uint8_t>;

// A level-like save: records with lists, strings, vectors and boxed values.
Bytes RealSave() {
  Array<AdaptableSave::Entry> entries;
  for (int i = 0; i < 3; ++i) {
    saving_tests::ShelfSave shelf;
    shelf.itemsGuids = {"apple", "pear"};
    shelf.counts = {i, i + 1};
    shelf.position = {1.0f * i, 2, 3};
    shelf.extra = Value::Of(std::int64_t{i});
    entries.emplace_back("shelf_" + std::to_string(i), Value::Of(shelf));
  }
  entries.emplace_back("coins", Value::Of(std::int32_t{120}));
  return BinarySerializer().Serialize(Value::Of(entries));
}

TEST(DamagedStreamTest, EveryTruncationIsRefusedWithFileAndOffset) {
  Bytes full = RealSave();
  BinarySerializer s;
  // Length 0 covers the empty stream, and the last length drops only the closing MessageEnd byte,
  // so a stream that is complete except for its end mark must fail too.
  for (std::size_t n = 0; n < full.size(); ++n) {
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    try {
      s.Deserialize(cut, "Level.save");
      ADD_FAILURE() << "a stream cut at " << n << " bytes was accepted";
    } catch (const Nrbf::FormatException& e) {
      EXPECT_EQ(e.Source(), "Level.save");
      EXPECT_LE(e.Offset(), n);
      EXPECT_EQ(std::string(e.what()).rfind("Level.save: offset ", 0), 0u) << e.what();
    }
  }
}

TEST(DamagedStreamTest, RandomByteFlipsNeverCrash) {
  Bytes full = RealSave();
  std::mt19937 rng(1234);
  BinarySerializer s;
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes bad = full;
    int flips = 1 + static_cast<int>(rng() % 3);
    for (int f = 0; f < flips; ++f) bad[rng() % bad.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
    try {
      // A flip inside a number or a text can leave a valid stream, so success is accepted here; an
      // exception outside engine::Exception escapes the loop and fails the test.
      s.Deserialize(bad, "Level.save");
    } catch (const engine::Exception&) {
      ++refused;  // FormatException, or a cast error of a value that changed kind
    }
  }
  EXPECT_GT(refused, 0);
}

// Bytes of hand-made streams.
struct Builder {
  Bytes b;
  Builder& U8(std::uint8_t v) { b.push_back(v); return *this; }
  // Writes the low byte first, as the format does. The cast to unsigned lets negative values shift
  // as plain bits: -1 becomes FF FF FF FF, and 5 becomes 05 00 00 00.
  Builder& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The length prefix is a single byte, which the format reads as complete only up to 127; longer
  // text would need a prefix of several bytes.
  Builder& Str(const std::string& s) {
    U8(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Writes 17 bytes: record type 0, the root id, header id -1 and version 1.0. The root must match
  // the id of an object in the body, which the missing root case breaks by asking for 9.
  Builder& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Builder& End() { return U8(11); }
};

Bytes OneInt(const std::string& typeName) {
  // SystemClassWithMembersAndTypes with one Int32 member.
  return Builder().Header().U8(4).I32(1).Str(typeName).I32(1).Str("m").U8(0).U8(8).I32(5).End().b;
}

Bytes DeepNesting(int depth) {
  // Structs nested in place through an object-typed member.
  Builder w;
  w.Header().U8(12).I32(2).Str("Lib");
  // The outermost struct takes id 1, the root, and the inner ones take -11, -12 and so on, so no
  // id repeats. Every level writes its full class record, and its only member holds the next one;
  // the null record 10 closes the innermost.
  for (int i = 0; i < depth; ++i) w.U8(5).I32(i == 0 ? 1 : -10 - i).Str("Shopfloor.Tests.Nest").I32(1).Str("inner").U8(2).I32(2);
  w.U8(10);
  return w.End().b;
}

Bytes SelfList() {
  // A list of objects whose item array holds the list itself.
  const std::string list = "System.Collections.Generic.List`1[[System.Object, mscorlib]]";
  // Object 1 is the list, with _items referring to object 2, _size 1 and _version 0. Object 2 is
  // an array of length 1 whose element refers back to object 1.
  return Builder().Header().U8(4).I32(1).Str(list).I32(3).Str("_items").Str("_size").Str("_version")
      .U8(5).U8(0).U8(0).U8(8).U8(8).U8(9).I32(2).I32(1).I32(0)
      .U8(16).I32(2).I32(1).U8(9).I32(1).End().b;
}

Bytes SharedDiamonds(int levels) {
  // Node i holds two references to node i + 1: read by value, the work doubles per level.
  Nrbf::Stream s;
  s.libraries.push_back({1000, saving_tests::TEST_LIBRARY});
  const std::string list = "System.Collections.Generic.List`1[[Shopfloor.Tests.Node, " + std::string(saving_tests::TEST_LIBRARY) + "]]";
  Nrbf::ClassMeta node;
  node.record = Nrbf::RecordType::ClassWithMembersAndTypes;
  node.name = "Shopfloor.Tests.Node";
  node.memberNames = {"children"};
  node.memberTypes = {{Nrbf::BinaryType::SystemClass, {}, list, 0}};
  node.libraryId = 1000;
  node.objectId = 1;
  Nrbf::ClassMeta items;
  items.record = Nrbf::RecordType::SystemClassWithMembersAndTypes;
  items.name = list;
  items.memberNames = {"_items", "_size", "_version"};
  items.memberTypes = {{Nrbf::BinaryType::Class, {}, "Shopfloor.Tests.Node[]", 1000},
                       {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0},
                       {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0}};
  items.objectId = 2;
  s.classes = {node, items};
  for (int i = 0; i < levels; ++i) {
    // Each level owns three ids: 3i + 1 for the node, 3i + 2 for its list and 3i + 3 for the item
    // array. Both array elements point to base + 3, the node of the next level, so 20 levels make
    // 58 objects but 2^19 = 524288 paths to the last node.
    std::int32_t base = 3 * i + 1;
    Nrbf::ObjectRecord n, l, a;
    n.id = base;
    n.record = i == 0 ? Nrbf::RecordType::ClassWithMembersAndTypes : Nrbf::RecordType::ClassWithId;
    n.meta = 0;
    n.slots = s.KeepSlots({i + 1 < levels ? Nrbf::Slot::Ref(base + 1) : Nrbf::Slot::Null()});
    if (i == 0) n.libraries = s.KeepLibraries({0});
    l.id = base + 1;
    l.record = i == 0 ? Nrbf::RecordType::SystemClassWithMembersAndTypes : Nrbf::RecordType::ClassWithId;
    l.meta = 1;
    l.slots = s.KeepSlots({Nrbf::Slot::Ref(base + 2), Nrbf::Slot::Raw(Nrbf::Primitive::Int32(2)), Nrbf::Slot::Raw(Nrbf::Primitive::Int32(0))});
    a.kind = Nrbf::ObjectRecord::Kind::Array;
    a.record = Nrbf::RecordType::BinaryArray;
    a.id = base + 2;
    a.lengths = s.KeepNumbers({2});
    a.elementType = {Nrbf::BinaryType::Class, {}, "Shopfloor.Tests.Node", 1000};
    a.slots = s.KeepSlots({Nrbf::Slot::Ref(base + 3), Nrbf::Slot::Ref(base + 3)});
    // The last node has a null slot instead of children, so its list and array are left out;
    // otherwise the array would refer to a node that does not exist.
    std::vector<Nrbf::ObjectRecord*> level{&n};
    if (i + 1 < levels) level = {&n, &l, &a};
    for (auto* o : level) {
      s.topLevel.push_back(static_cast<std::uint32_t>(s.objects.size()));
      s.objects.push_back(*o);
    }
  }
  return Nrbf::WriteStream(s);
}

struct Hostile {
  const char* name;
  Bytes bytes;
  const char* problem;  // expected inside the message
};

TEST(DamagedStreamTest, HostileStreamsAreRefusedWithAClearProblem) {
  // In the row with the long string, the prefix FF 7F decodes to 127 + 127 * 128 = 16383 bytes,
  // far more than remain. DeepNesting(70) passes the limit of 64 by a few levels.
  const std::vector<Hostile> cases = {
      {"empty", {}, "the stream is empty"},
      {"no header", Builder().U8(11).b, "does not start with a SerializedStreamHeader"},
      {"version", Builder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().b, "unsupported format version 2.0"},
      {"string longer than the stream", Builder().Header().U8(6).I32(1).U8(0xFF).U8(0x7F).End().b, "string length"},
      {"negative array length", Builder().Header().U8(16).I32(1).I32(-1).End().b, "negative array length"},
      {"array of 2^31-1 references", Builder().Header().U8(16).I32(1).I32(0x7FFFFFFF).End().b, "exceeds the"},
      {"primitive array longer than the stream", Builder().Header().U8(15).I32(1).I32(1000).U8(9).End().b, "exceeds the"},
      {"null run overruns the array", Builder().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End().b, "overruns the array"},
      {"null run in a member", Builder().Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(13).U8(2).End().b, "outside an array"},
      {"unknown record", Builder().Header().U8(40).End().b, "unknown record type 40"},
      {"method call", Builder().Header().U8(21).End().b, "MethodCall is not allowed"},
      {"bytes after the end", Builder().Header().U8(6).I32(1).Str("x").End().U8(0).b, "1 bytes follow the MessageEnd"},
      {"missing root", Builder().Header(9).U8(6).I32(1).Str("x").End().b, "root object 9"},
      {"dangling reference", Builder().Header().U8(16).I32(1).I32(1).U8(9).I32(77).End().b, "refers to object 77"},
      {"undefined library", Builder().Header().U8(5).I32(1).Str("C").I32(0).I32(3).End().b, "library id 3 is not defined"},
      {"undefined layout", Builder().Header().U8(1).I32(1).I32(5).End().b, "class layout 5 is not defined"},
      {"duplicate id", Builder().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().b, "object id 1 is used twice"},
      {"boolean out of range", Builder().Header().U8(15).I32(1).I32(1).U8(1).U8(2).End().b, "neither 0 nor 1"},
      {"deep nesting", DeepNesting(70), "nested deeper than 64"},
      {"type outside the allow-list", OneInt("System.Diagnostics.Process"), "type System.Diagnostics.Process is not allowed in save files"},
      {"primitive of another kind", Builder().Header().U8(4).I32(1).Str("System.Int32").I32(1).Str("m_value").U8(0).U8(9).I32(5).I32(0).End().b, "lacks its m_value"},
      {"cycle", SelfList(), "cycles are not supported"},
      {"shared diamonds", SharedDiamonds(20), "refers to the same objects too often"},
  };
  BinarySerializer s;
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      s.Deserialize(c.bytes, "bad.save");
      ADD_FAILURE() << "accepted";
    } catch (const Nrbf::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
      EXPECT_EQ(e.Source(), "bad.save");
    }
  }
}

TEST(DamagedStreamTest, ReaderAloneShowsStreamsOfUnknownClasses) {
  // Deserialize refuses these same bytes in the test above; ReadStream parses the records without
  // applying the type allow-list.
  Nrbf::Stream s = Nrbf::ReadStream(OneInt("System.Diagnostics.Process"), "any");
  ASSERT_EQ(s.classes.size(), 1u);
  EXPECT_EQ(s.classes[0].name, "System.Diagnostics.Process");
}

}  // namespace
