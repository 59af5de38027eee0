// The exact bytes of a small key-value save, record by record as the binary object stream
// lays them out, and the same bytes read back through the neutral tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saving/adaptable_save.h"
#include "saving/binary_serializer.h"
#include "saving/format/stream_reader.h"

namespace {
using corvane::Saving::Runtime::AdaptableSave;
using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
namespace Nrbf = corvane::Saving::Runtime::Nrbf;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Array<AdaptableSave::Entry> Sample() { return {{"coins", Value::Of(std::int32_t{7})}, {"name", Value::Of(std::string("Ann"))}}; }

const Bytes EXPECTED =
    // SerializedStreamHeader: record 0, root id 1, header id -1, version 1.0
    Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00} +
    // BinaryLibrary: record 12, library id 2, name (length 77)
    Bytes{0x0C, 0x02, 0x00, 0x00, 0x00, 0x4D} + Text("corvane.Saving.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") +
    // BinaryArray: record 7, object id 1, shape Single, rank 1, length 2, element type Class,
    // class name (length 42), library id 2
    Bytes{0x07, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x2A} +
    Text("corvane.Saving.Runtime.AdaptableSave+Entry") + Bytes{0x02, 0x00, 0x00, 0x00} +
    // ClassWithMembersAndTypes: record 5, object id -3 (a value type in place), class name,
    // 2 members "key" and "value", member types String and Object, library id 2
    Bytes{0x05, 0xFD, 0xFF, 0xFF, 0xFF, 0x2A} + Text("corvane.Saving.Runtime.AdaptableSave+Entry") +
    Bytes{0x02, 0x00, 0x00, 0x00, 0x03} + Text("key") + Bytes{0x05} + Text("value") + Bytes{0x01, 0x02, 0x02, 0x00, 0x00, 0x00} +
    // BinaryObjectString: record 6, object id 4, "coins"
    Bytes{0x06, 0x04, 0x00, 0x00, 0x00, 0x05} + Text("coins") +
    // MemberPrimitiveTyped: record 8, Int32, 7
    Bytes{0x08, 0x08, 0x07, 0x00, 0x00, 0x00} +
    // ClassWithId: record 1, object id -5, layout of object -3
    Bytes{0x01, 0xFB, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF} +
    // BinaryObjectString: record 6, object id 6, "name"
    Bytes{0x06, 0x06, 0x00, 0x00, 0x00, 0x04} + Text("name") +
    // BinaryObjectString: record 6, object id 7, "Ann"
    Bytes{0x06, 0x07, 0x00, 0x00, 0x00, 0x03} + Text("Ann") +
    // MessageEnd: record 11
    Bytes{0x0B};

TEST(GoldenStreamTest, KeyValueSaveHasTheExpectedBytes) {
  EXPECT_EQ(BinarySerializer().Serialize(Value::Of(Sample())), EXPECTED);
}

TEST(GoldenStreamTest, ExpectedBytesReadAsTheRecordsTheyStandFor) {
  Nrbf::Stream s = Nrbf::ReadStream(EXPECTED, "golden");
  EXPECT_EQ(s.rootId, 1);
  ASSERT_EQ(s.libraries.size(), 1u);
  EXPECT_EQ(s.libraries[0].id, 2);
  ASSERT_EQ(s.topLevel.size(), 1u);
  const Nrbf::ObjectRecord& array = s.objects[s.topLevel[0]];
  EXPECT_EQ(array.record, Nrbf::RecordType::BinaryArray);
  EXPECT_EQ(array.elementType.className, "corvane.Saving.Runtime.AdaptableSave+Entry");
  ASSERT_EQ(array.slots.size(), 2u);
  const Nrbf::ObjectRecord& first = s.objects[array.slots[0].object];
  const Nrbf::ObjectRecord& second = s.objects[array.slots[1].object];
  EXPECT_EQ(first.record, Nrbf::RecordType::ClassWithMembersAndTypes);
  EXPECT_EQ(second.record, Nrbf::RecordType::ClassWithId);
  EXPECT_EQ(first.meta, second.meta);
  EXPECT_EQ(s.classes[first.meta].memberNames, (std::vector<std::string>{"key", "value"}));
  EXPECT_TRUE(first.slots[1].typed);
  EXPECT_EQ(first.slots[1].value.AsInt64(), 7);
  auto back = BinarySerializer().Deserialize(EXPECTED, "golden").As<Array<AdaptableSave::Entry>>();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].value.As<std::string>(), "Ann");
}

}  // namespace
