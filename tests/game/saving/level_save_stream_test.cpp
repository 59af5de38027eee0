// The exact bytes of a small cross-level save (one level, one stockpile record), record by
// record as the binary object stream lays them out, and the ways a damaged one is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/saving/cross_level_save.h"
#include "game/saving/stockpile_save.h"
#include "saving/binary_serializer.h"
#include "saving/binder/class_info.h"
#include "saving/format/format_exception.h"

namespace {

using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::SaveTypes;
using corvane::Saving::Runtime::Value;
using Game::Scripts::Runtime::InventorySystem::StockpileSave;
using Game::Scripts::Runtime::Saving::CrossLevelSave;
using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes I32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}
// A length-prefixed string: the length in 7-bit groups, low group first, then the UTF-8 bytes.
Bytes Str(const std::string& s) {
  Bytes out;
  std::size_t n = s.size();
  do {
    std::uint8_t group = n & 0x7F;
    n >>= 7;
    out.push_back(n ? static_cast<std::uint8_t>(group | 0x80) : group);
  } while (n);
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

const std::string MSCORLIB = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string STRING = "System.String, " + MSCORLIB;
const std::string OBJECT = "System.Object, " + MSCORLIB;
const std::string PAIR = "System.Collections.Generic.KeyValuePair`2[[" + STRING + "],[" + OBJECT + "]]";

// BinaryTypeEnum and PrimitiveTypeEnum values.
constexpr std::uint8_t PRIMITIVE = 0, STRING_TYPE = 1, OBJECT_TYPE = 2, SYSTEM_CLASS = 3, CLASS = 4, STRING_ARRAY = 6;
constexpr std::uint8_t INT32 = 8;

const Bytes EXPECTED =
    // SerializedStreamHeader (0): root 1, header -1, version 1.0
    Bytes{0x00} + I32(1) + I32(-1) + I32(1) + I32(0) +
    // BinaryLibrary (12): library 2, the framework's
    Bytes{0x0C} + I32(2) + Str("corvane.Saving.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") +
    // BinaryArray (7): object 1, Single, rank 1, length 1, of class Entry in library 2
    Bytes{0x07} + I32(1) + Bytes{0x00} + I32(1) + I32(1) + Bytes{CLASS} + Str("corvane.Saving.Runtime.AdaptableSave+Entry") + I32(2) +
    // ClassWithMembersAndTypes (5): the entry in place (object -3): "key" String, "value" Object
    Bytes{0x05} + I32(-3) + Str("corvane.Saving.Runtime.AdaptableSave+Entry") + I32(2) + Str("key") + Str("value") +
    Bytes{STRING_TYPE, OBJECT_TYPE} + I32(2) +
    //   key: BinaryObjectString (6), object 4
    Bytes{0x06} + I32(4) + Str("Level_L1") +
    //   value: MemberReference (9) to the dictionary, object 5
    Bytes{0x09} + I32(5) +
    // SystemClassWithMembersAndTypes (4): the dictionary (object 5): Version Int32, Comparer,
    // HashSize Int32, KeyValuePairs
    Bytes{0x04} + I32(5) + Str("System.Collections.Generic.Dictionary`2[[" + STRING + "],[" + OBJECT + "]]") + I32(4) +
    Str("Version") + Str("Comparer") + Str("HashSize") + Str("KeyValuePairs") +
    Bytes{PRIMITIVE, SYSTEM_CLASS, PRIMITIVE, SYSTEM_CLASS} + Bytes{INT32} +
    Str("System.Collections.Generic.IEqualityComparer`1[[" + STRING + "]]") + Bytes{INT32} + Str(PAIR + "[]") +
    //   Version 1, Comparer -> object 6, HashSize 1, KeyValuePairs -> object 7
    I32(1) + Bytes{0x09} + I32(6) + I32(1) + Bytes{0x09} + I32(7) +
    // SystemClassWithMembersAndTypes (4): the string comparer (object 6), no members
    Bytes{0x04} + I32(6) + Str("System.Collections.Generic.GenericEqualityComparer`1[[" + STRING + "]]") + I32(0) +
    // BinaryArray (7): the pairs (object 7), Single, rank 1, length 1, of system class KeyValuePair
    Bytes{0x07} + I32(7) + Bytes{0x00} + I32(1) + I32(1) + Bytes{SYSTEM_CLASS} + Str(PAIR) +
    // SystemClassWithMembersAndTypes (4): the pair in place (object -8): "key" String, "value" Object
    Bytes{0x04} + I32(-8) + Str(PAIR) + I32(2) + Str("key") + Str("value") + Bytes{STRING_TYPE, OBJECT_TYPE} +
    //   key: BinaryObjectString (6), object 9, the stockpile's GUID
    Bytes{0x06} + I32(9) + Str("shelf") +
    //   value: MemberReference (9) to the record, object 10
    Bytes{0x09} + I32(10) +
    // BinaryLibrary (12): library 11, the game's
    Bytes{0x0C} + I32(11) + Str("Game.Scripts.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") +
    // ClassWithMembersAndTypes (5): the record (object 10): "itemsGuids", a system class list of strings
    Bytes{0x05} + I32(10) + Str("Game.Scripts.Runtime.InventorySystem.StockpileSave") + I32(1) + Str("itemsGuids") +
    Bytes{SYSTEM_CLASS} + Str("System.Collections.Generic.List`1[[" + STRING + "]]") + I32(11) +
    //   itemsGuids: MemberReference (9) to object 12
    Bytes{0x09} + I32(12) +
    // SystemClassWithMembersAndTypes (4): the list (object 12): _items String[], _size and _version Int32
    Bytes{0x04} + I32(12) + Str("System.Collections.Generic.List`1[[" + STRING + "]]") + I32(3) + Str("_items") +
    Str("_size") + Str("_version") + Bytes{STRING_ARRAY, PRIMITIVE, PRIMITIVE} + Bytes{INT32, INT32} +
    //   _items -> object 13, _size 1, _version 0
    Bytes{0x09} + I32(13) + I32(1) + I32(0) +
    // ArraySingleString (17): object 13, length 1
    Bytes{0x11} + I32(13) + I32(1) +
    //   BinaryObjectString (6): object 14, the item type's member GUID
    Bytes{0x06} + I32(14) + Str("apple") +
    // MessageEnd (11)
    Bytes{0x0B};

CrossLevelSave::Entries Sample() {
  StockpileSave shelf;
  shelf.itemsGuids = {"apple"};
  CrossLevelSave::Records records;
  records.Add("shelf", Value::Of(shelf));
  return {{"Level_L1", Value::Of(records)}};
}

TEST(LevelSaveStreamTest, ASmallLevelSaveHasThePublishedLayout) {
  Bytes written = BinarySerializer().Serialize(Value::Of(Sample()));
  ASSERT_EQ(written.size(), EXPECTED.size());
  for (std::size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], EXPECTED[i]) << "at byte " << i;
}

TEST(LevelSaveStreamTest, ThePublishedLayoutReadsBackAsTheLevelsRecords) {
  CrossLevelSave save;
  save.Deserialize(BinarySerializer().Deserialize(EXPECTED, "Levels.save").As<CrossLevelSave::Entries>());
  save.SetLevelPath("Level_L1");
  EXPECT_EQ(save.LoadByCurrentLevel().At("shelf").As<StockpileSave>().itemsGuids, (std::vector<std::string>{"apple"}));
}

TEST(LevelSaveStreamTest, TheAllowListHoldsTheRecordsButNotTheirListsOrArrays) {
  const std::string library = "Game.Scripts.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  for (const char* name : {"Game.Scripts.Runtime.InventorySystem.StockpileSave", "Game.Scripts.Runtime.Interactions.ItemMakerSave",
                           "Game.Scripts.Runtime.Interactions.StartItemsPackSave",
                           "Game.Scripts.Runtime.Interactions.CashedAmountContainerSave",
                           "Game.Scripts.Runtime.Interactions.Openable.OpenableContentSave",
                           "Game.Scripts.Runtime.Tutorial.StockpileTutorialSave"}) {
    const auto* info = SaveTypes::FindName(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->library, library);
    EXPECT_EQ(SaveTypes::FindName(std::string(name) + "[]"), nullptr) << name;
    EXPECT_EQ(SaveTypes::FindName("System.Collections.Generic.List`1[[" + std::string(name) + ", " + library + "]]"), nullptr)
        << name;
  }
}

// Replaces the first occurrence of from (same length) in bytes.
Bytes Patched(Bytes bytes, const std::string& from, const std::string& to) {
  EXPECT_EQ(from.size(), to.size());
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(at, bytes.end());
  std::copy(to.begin(), to.end(), at);
  return bytes;
}

TEST(LevelSaveStreamTest, DamagedStreamsAreRefusedNamingWhatIsWrong) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"truncated", Bytes(EXPECTED.begin(), EXPECTED.begin() + 400), "Levels.save"},
      {"a record class outside the allow-list",
       Patched(EXPECTED, "InventorySystem.StockpileSave", "InventorySystem.StockpileSafe"), "StockpileSafe"},
      {"a dictionary of another value type", Patched(EXPECTED, "],[System.Object, mscorlib", "],[System.Random, mscorlib"),
       "System.Random"},
  };
  for (const Case& c : cases) {
    try {
      BinarySerializer().Deserialize(c.bytes, "Levels.save");
      ADD_FAILURE() << c.name << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
