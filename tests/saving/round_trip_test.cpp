/*
 * Writes values with BinarySerializer, reads them back and compares type and content, from boxed
 * primitives to records, lists, shared objects and dictionaries. RoundTrip does this for a single
 * value and also checks that ReadStream followed by WriteStream reproduces the bytes; Entries
 * wraps it for a key-value save, so several values share one stream. Other tests use separate
 * writers and readers for a record whose class has changed, or build an Nrbf::Stream by hand to
 * imitate streams laid out by another writer.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "saving/adaptable_save.h"
#include "saving/binary_serializer.h"
#include "saving/format/stream_reader.h"
#include "saving/format/stream_writer.h"
#include "saving/surrogates.h"
#include "tests/saving/test_records.h"

namespace {
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::ClassInfo;
using corvane::Saving::Runtime::ClassOf;
using corvane::Saving::Runtime::TypeNameBinder;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;
using Entry = AdaptableSave::Entry;
using saving_tests::Array;
using saving_tests::Value;

// The byte comparison does not stop the helper on failure, so a test can report both a rewrite
// mismatch and a wrong value. A null value cannot pass through here, since Serialize throws for
// it.
Value RoundTrip(const Value& v) {
  BinarySerializer s;
  auto bytes = s.Serialize(v);
  // The bytes survive a read and a re-write unchanged.
  EXPECT_EQ(Nrbf::WriteStream(Nrbf::ReadStream(bytes, "memory")), bytes);
  return s.Deserialize(bytes, "memory");
}

Array<Entry> Entries(Array<Entry> entries) { return RoundTrip(Value::Of(std::move(entries))).As<Array<Entry>>(); }

TEST(RoundTripTest, BoxedPrimitivesAndStringsKeepTheirExactTypes) {
  // Several numbers fit only their own width or sign: 4000000000 exceeds the int32 maximum of
  // 2147483647, and 18000000000000000000 exceeds the int64 maximum, so a reader that treats them
  // as signed changes them. The text holds two-byte and three-byte UTF-8 characters.
  Array<Entry> in{{"bool", Value::Of(true)},
                  {"byte", Value::Of(std::uint8_t{200})},
                  {"sbyte", Value::Of(std::int8_t{-100})},
                  {"char", Value::Of(u'\u00e9')},
                  {"int16", Value::Of(std::int16_t{-30000})},
                  {"uint16", Value::Of(std::uint16_t{60000})},
                  {"int", Value::Of(std::int32_t{-7})},
                  {"uint", Value::Of(std::uint32_t{4000000000u})},
                  {"long", Value::Of(std::int64_t{-9000000000000})},
                  {"ulong", Value::Of(std::uint64_t{18000000000000000000ull})},
                  {"float", Value::Of(1.5f)},
                  {"double", Value::Of(-2.25)},
                  {"text", Value::Of(std::string("caf\xc3\xa9 \xe2\x82\xac"))},
                  {"empty", Value::Of(std::string())},
                  {"none", Value()}};
  Array<Entry> out = Entries(in);
  ASSERT_EQ(out.size(), in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    SCOPED_TRACE(in[i].key);
    EXPECT_EQ(out[i].key, in[i].key);
    EXPECT_EQ(out[i].value.TypeName(), in[i].value.TypeName());
    EXPECT_TRUE(out[i].value == in[i].value);
  }
  // Entry 6 is the int32 -7; As does not convert it to another numeric type, so asking for a float
  // throws.
  EXPECT_THROW(out[6].value.As<float>(), engine::InvalidCastException);
}

TEST(RoundTripTest, VectorsReadBackBitIdentical) {
  // Ordinary comparison is too weak here: -0.0 equals 0.0, and a NaN is unequal even to itself.
  // The bit patterns show whether the sign and the low NaN bits 0x1234 survived.
  float nan = std::bit_cast<float>(0x7fc01234u);
  engine::Vector3 v{-0.0f, std::numeric_limits<float>::denorm_min(), nan};
  engine::Quaternion q{0.1f, -0.2f, 0.3f, std::numeric_limits<float>::infinity()};
  engine::Vector3Int g{-1, 2147483647, 0};
  Array<Entry> out = Entries({{"v", Value::Of(v)}, {"q", Value::Of(q)}, {"g", Value::Of(g)}});
  auto rv = out[0].value.As<engine::Vector3>();
  EXPECT_EQ(std::bit_cast<std::uint32_t>(rv.x), std::bit_cast<std::uint32_t>(v.x));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(rv.y), std::bit_cast<std::uint32_t>(v.y));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(rv.z), 0x7fc01234u);
  auto rq = out[1].value.As<engine::Quaternion>();
  EXPECT_EQ(rq.x, q.x);
  EXPECT_EQ(rq.w, q.w);
  EXPECT_EQ(out[2].value.As<engine::Vector3Int>(), g);
}

TEST(RoundTripTest, RecordWithListsArraysNestedValuesAndSurrogateFields) {
  saving_tests::ShelfSave in;
  // The empty string between two others must return as an empty element, neither dropped nor
  // moved.
  in.itemsGuids = {"a", "", "b"};
  in.counts = {1, -2, 3};
  // 1e300 lies outside the range of a float, so it survives only if stored as a double.
  in.weights = {0.5, 1e300};
  in.cell = {3, 4};
  in.cells = {{1, 2}, {5, 6}};
  in.position = {1, 2, 3};
  in.rotation = {0, 0, 0.6f, 0.8f};
  in.gridIndex = {7, 8, 9};
  // The field is itself a Value, so the type of its content has to come from the stream.
  in.extra = Value::Of(std::vector<std::string>{"x"});
  in.stamp = 1234567890123;
  in.mark = u'\u20ac';
  in.flags = 255;
  auto out = RoundTrip(Value::Of(in)).As<saving_tests::ShelfSave>();
  EXPECT_EQ(out.itemsGuids, in.itemsGuids);
  EXPECT_EQ(out.counts, in.counts);
  EXPECT_EQ(out.weights, in.weights);
  EXPECT_EQ(out.cell, in.cell);
  EXPECT_EQ(out.cells, in.cells);
  EXPECT_EQ(out.position, in.position);
  EXPECT_EQ(out.rotation, in.rotation);
  EXPECT_EQ(out.gridIndex, in.gridIndex);
  EXPECT_EQ(out.extra.As<std::vector<std::string>>(), std::vector<std::string>{"x"});
  EXPECT_EQ(out.stamp, in.stamp);
  EXPECT_EQ(out.mark, in.mark);
  EXPECT_EQ(out.flags, in.flags);
}

TEST(RoundTripTest, ObjectArraysAndListsWithNullRunsAndSharedObjects) {
  Value shared = Value::Of(std::vector<std::int32_t>{1, 2});
  // Indexes 2 to 298 stay null: 297 in a row, more than a one-byte count can express, so a single
  // record with such a count cannot hold the run.
  Array<Value> objects(300);  // a long run of nulls between values
  objects[0] = shared;
  objects[1] = shared;
  objects[299] = Value::Of(std::int64_t{5});
  std::vector<Value> list{Value(), Value(), Value::Of(std::string("s")), Value()};
  Array<Entry> out = Entries({{"objects", Value::Of(objects)}, {"list", Value::Of(list)}, {"empty", Value::Of(Array<Value>{})}});

  auto rObjects = out[0].value.As<Array<Value>>();
  ASSERT_EQ(rObjects.size(), 300u);
  EXPECT_TRUE(rObjects[0] == rObjects[1]);  // one object, referred to twice
  EXPECT_EQ(rObjects[0].As<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{1, 2}));
  for (std::size_t i = 2; i < 299; ++i) EXPECT_TRUE(rObjects[i].IsNull());
  EXPECT_EQ(rObjects[299].As<std::int64_t>(), 5);
  auto rList = out[1].value.As<std::vector<Value>>();
  ASSERT_EQ(rList.size(), 4u);
  EXPECT_EQ(rList[2].As<std::string>(), "s");
  EXPECT_TRUE(rList[3].IsNull());
  EXPECT_TRUE(out[2].value.As<Array<Value>>().empty());
}

TEST(RoundTripTest, BoxedPrimitiveAndStringRoots) {
  EXPECT_EQ(RoundTrip(Value::Of(std::int32_t{42})).As<std::int32_t>(), 42);
  EXPECT_EQ(RoundTrip(Value::Of(std::string("root"))).As<std::string>(), "root");
  // A stream needs a root object, and null offers none, so Serialize throws.
  EXPECT_THROW(BinarySerializer().Serialize(Value()), engine::ArgumentException);
}

// Maps the stored name of version 1 onto the class of version 2.
class RenamingBinder : public TypeNameBinder {
 public:
  // Only the type name decides; the library name is ignored, and nullptr is returned for every
  // other type name.
  const ClassInfo* BindToType(std::string_view, std::string_view typeName) const override {
    return typeName == "Shopfloor.Tests.ContentSave" ? &ClassOf<saving_tests::ContentSaveV2>() : nullptr;
  }
};

TEST(RoundTripTest, OlderRecordReadsWithAdaptedValuesInMissingFields) {
  saving_tests::ContentSaveV1 old;
  old.progress = 40;
  BinarySerializer writer;
  auto bytes = writer.Serialize(Value::Of(old));
  BinarySerializer reader;
  // Only the reader gets the binder, so the writer stores the version 1 name, which the reader
  // then maps to ContentSaveV2.
  reader.SetBinder(std::make_shared<RenamingBinder>());
  auto read = reader.Deserialize(bytes, "old.save").As<saving_tests::ContentSaveV2>();
  EXPECT_EQ(read.progress, 40);    // stored
  EXPECT_EQ(read.level, 5);        // adapted value
  EXPECT_TRUE(read.isOpened);      // adapted value
  EXPECT_EQ(read.capacity, 2.5f);  // provider

  // Stored fields win over adapted values; SetDefaultValue applies them on demand.
  saving_tests::ContentSaveV2 current;
  current.level = 9;
  auto again = BinarySerializer().Deserialize(BinarySerializer().Serialize(Value::Of(current)), "new.save")
                   .As<saving_tests::ContentSaveV2>();
  EXPECT_EQ(again.level, 9);
  // False was stored, so it stays false although the adapted value is true.
  EXPECT_FALSE(again.isOpened);
  saving_tests::ContentSaveV2 fresh;
  fresh.SetDefaultValue();
  EXPECT_EQ(fresh.level, 5);
  EXPECT_EQ(fresh.capacity, 2.5f);
}

// A vector written by another writer: its members by name, in any order; a missing one is an
// error naming it.
TEST(RoundTripTest, Vector3MembersReadByNameInAnyOrder) {
  struct Case {
    std::vector<std::string> names;
    // Null means the read must succeed; otherwise the text must appear in the exception message.
    const char* error;
  } cases[] = {{{"z", "y", "x"}, nullptr},
               {{"x", "y", "w"}, "Member 'z' was not found."},
               {{"x", "y"}, "Member 'z' was not found."}};
  for (const auto& c : cases) {
    Nrbf::Stream s;
    s.rootId = 1;
    ASSERT_TRUE(s.AddLibrary({2, corvane::Saving::Runtime::ENGINE_LIBRARY}));
    Nrbf::ClassMeta meta;
    meta.name = "engine.Vector3";
    meta.memberNames = c.names;
    meta.libraryId = 2;
    meta.objectId = 1;
    std::vector<Nrbf::Slot> slots;
    for (const auto& name : c.names) {
      meta.memberTypes.push_back({Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Single, {}, 0});
      // The value follows the name, not the position: the order z, y, x writes 3, 2, 1 and must
      // still read as {1, 2, 3}. The unknown w also gets 3, which must not stand in for the
      // missing z.
      slots.push_back(Nrbf::Slot::Raw(Nrbf::Primitive::Single(name == "x" ? 1.0f : name == "y" ? 2.0f : 3.0f)));
    }
    s.classes.push_back(meta);
    Nrbf::ObjectRecord v;
    v.id = 1;
    v.libraries = s.KeepLibraries({0});
    v.slots = s.KeepSlots(slots);
    s.objects = {v};
    s.topLevel = {0};
    auto bytes = Nrbf::WriteStream(s);
    if (!c.error) {
      EXPECT_EQ(BinarySerializer().Deserialize(bytes, "v.save").As<engine::Vector3>(), (engine::Vector3{1, 2, 3}));
      continue;
    }
    try {
      BinarySerializer().Deserialize(bytes, "v.save");
      ADD_FAILURE() << "read without " << c.error;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(RoundTripTest, ListsAcceptSpareCapacityAndForeignLibraryQualifiers) {
  // A list written by another writer: capacity 4, size 2, generic argument qualified with a
  // library of another version.
  Nrbf::Stream s;
  s.rootId = 1;
  Nrbf::ClassMeta meta;
  meta.record = Nrbf::RecordType::SystemClassWithMembersAndTypes;
  meta.name = "System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  meta.memberNames = {"_items", "_size", "_version"};
  meta.memberTypes = {{Nrbf::BinaryType::StringArray, {}, {}, 0},
                      {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0},
                      {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, 0}};
  meta.objectId = 1;
  s.classes.push_back(meta);
  Nrbf::ObjectRecord list;
  list.id = 1;
  list.record = meta.record;
  // _items refers to the array by its object id 2; _size 2 is the number of elements in use, and
  // the _version 7 has no effect on the result.
  list.slots = s.KeepSlots({Nrbf::Slot::Ref(2), Nrbf::Slot::Raw(Nrbf::Primitive::Int32(2)), Nrbf::Slot::Raw(Nrbf::Primitive::Int32(7))});
  Nrbf::ObjectRecord items;
  items.kind = Nrbf::ObjectRecord::Kind::Array;
  items.record = Nrbf::RecordType::ArraySingleString;
  items.id = 2;
  items.lengths = s.KeepNumbers({4});
  items.elementType.binaryType = Nrbf::BinaryType::String;
  Nrbf::ObjectRecord a, b;
  a.kind = b.kind = Nrbf::ObjectRecord::Kind::String;
  a.record = b.record = Nrbf::RecordType::BinaryObjectString;
  a.id = 3;
  a.text = "first";
  b.id = 4;
  b.text = "second";
  s.objects = {list, items, a, b};
  // Inline takes an index into s.objects, not an id: 2 and 3 are the strings with ids 3 and 4.
  // With the run of two nulls the slots cover the whole length, 1 + 1 + 2 = 4. They are set on the
  // copy stored in s.objects, since a change to items would no longer reach it.
  s.objects[1].slots = s.KeepSlots({Nrbf::Slot::Inline(2), Nrbf::Slot::Inline(3), Nrbf::Slot::Nulls(2)});
  // The strings sit inside the array, so only the list and the array are top-level.
  s.topLevel = {0, 1};
  auto bytes = Nrbf::WriteStream(s);
  auto read = BinarySerializer().Deserialize(bytes, "foreign.save").As<std::vector<std::string>>();
  EXPECT_EQ(read, (std::vector<std::string>{"first", "second"}));
}

}  // namespace

#include "saving/binder/dictionary.h"

namespace {
using corvane::Saving::Runtime::Dictionary;

TEST(RoundTripTest, StringKeyedDictionariesKeepTheirOrderAndRecords) {
  Dictionary<Value> records;
  saving_tests::ContentSaveV1 content;
  content.progress = 12;
  records.Add("shelf", Value::Of(std::vector<std::string>{"apple"}));
  records.Add("content", Value::Of(content));
  records.Add("gone", Value());
  // Removing an entry and adding another leaves the keys in the order shelf, content, desk; gone
  // must not appear after the read.
  records.Remove("gone");
  records.Add("desk", Value::Of(std::int32_t{3}));  // takes the freed place
  Array<Entry> out = Entries({{"Level_1", Value::Of(records)}, {"Level_2", Value::Of(Dictionary<Value>{})}});
  auto read = out[0].value.As<Dictionary<Value>>();
  EXPECT_EQ(read.Keys(), (std::vector<std::string>{"shelf", "content", "desk"}));
  EXPECT_EQ(read.At("content").As<saving_tests::ContentSaveV1>().progress, 12);
  EXPECT_EQ(read.At("desk").As<std::int32_t>(), 3);
  EXPECT_TRUE(out[1].value.As<Dictionary<Value>>().Empty());
  // rfind with position 0 tests only the start of the name, so the qualifiers after mscorlib are
  // left open.
  EXPECT_EQ(out[0].value.TypeName().rfind("System.Collections.Generic.Dictionary`2[[System.String, mscorlib", 0), 0u);
}

}  // namespace
