// The cross-level save as a key-value save: the current level's entry, replacing it, the
// substring removal of keys, files written and read back, and damaged files.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/saving/cross_level_save.h"
#include "game/saving/openable_content_save.h"
#include "game/saving/stockpile_save.h"
#include "saving/binary_serializer.h"
#include "saving/format/format_exception.h"
#include "tests/game/saving/store_level_fixture.h"

namespace {

using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContentSave;
using Game::Scripts::Runtime::InventorySystem::StockpileSave;
using Game::Scripts::Runtime::Saving::CrossLevelSave;
using Game::Scripts::Runtime::Saving::ISavableObject;

// A savable object that hands out a fixed record.
class Fixed : public ISavableObject {
 public:
  Fixed(std::string guid, Value record) : _guid(std::move(guid)), _record(std::move(record)) {}
  Value ExtractSave() override { return _record; }
  bool TryLoad(const Value&) override { return true; }
  void LoadDefault() override {}
  std::string GetGUID() const override { return _guid; }

 private:
  std::string _guid;
  Value _record;
};

Value Stockpile(std::vector<std::string> guids) {
  StockpileSave save;
  save.itemsGuids = std::move(guids);
  return Value::Of(save);
}

Value Content(int progress, bool isOpened) {
  OpenableContentSave save;
  save.progress = progress;
  save.isOpened = isOpened;
  return Value::Of(save);
}

// Only the entry under the level path that is set is read. A save with no data, a key that is not
// there and a value of another type all give empty records, not an error.
TEST(CrossLevelSaveTest, TheCurrentLevelReadsItsOwnEntryOrNothing) {
  CrossLevelSave save;
  save.LoadDefault();
  EXPECT_TRUE(save.LoadByCurrentLevel().Empty());
  CrossLevelSave::Records records;
  records.Add("shelf", Stockpile({"apple"}));
  // Level_b holds a number instead of records, for the wrong type case below.
  save.Deserialize({{"Level_a", Value::Of(records)}, {"Level_b", Value::Of(std::int32_t{4})}});
  save.SetLevelPath(CrossLevelSave::LevelKey("a"));
  EXPECT_EQ(save.LoadByCurrentLevel().At("shelf").As<StockpileSave>().itemsGuids, (std::vector<std::string>{"apple"}));
  save.SetLevelPath("Level_b");  // not a dictionary of records
  EXPECT_TRUE(save.LoadByCurrentLevel().Empty());
  save.SetLevelPath("Level_c");
  EXPECT_TRUE(save.LoadByCurrentLevel().Empty());
}

TEST(CrossLevelSaveTest, SavingReplacesEveryKeyThatContainsTheLevelsKey) {
  CrossLevelSave save;
  // Keys are matched as substrings, so saving Level_a also drops "old Level_a copy" and
  // "Level_ab". A level whose key contains another level's key would lose its entry in the same
  // way.
  save.Deserialize({{"Level_a", Value()}, {"Level_b", Value::Of(std::string("kept"))}, {"old Level_a copy", Value()}, {"Level_ab", Value()}});
  save.SetLevelPath("Level_a");
  Fixed shelf("shelf", Stockpile({"milk"}));
  Fixed door("door", Content(3, false));
  save.Save({&shelf, &door});
  // The new entry takes the place of the key removed last.
  EXPECT_EQ(save.RuntimeMap().Keys(), (std::vector<std::string>{"Level_b", "Level_a"}));
  EXPECT_EQ(save.RuntimeMap().At("Level_b").As<std::string>(), "kept");
  // The records keep the order in which the objects were passed to Save.
  EXPECT_EQ(save.LoadByCurrentLevel().Keys(), (std::vector<std::string>{"shelf", "door"}));

  // The match is by substring here too: "_b" is no prefix of Level_b but removes it.
  save.TryRemoveDataByPrefix("_b");
  EXPECT_EQ(save.RuntimeMap().Keys(), (std::vector<std::string>{"Level_a"}));
}

TEST(CrossLevelSaveTest, WithoutALevelNothingIsWritten) {
  CrossLevelSave save;
  save.Deserialize({{"Level_a", Value::Of(std::int32_t{1})}});
  Fixed shelf("shelf", Stockpile({}));
  // No level path was set, so Save has no key to write under and leaves the map alone, without
  // removing anything.
  save.Save({&shelf});
  EXPECT_EQ(save.RuntimeMap().Keys(), (std::vector<std::string>{"Level_a"}));
}

TEST(CrossLevelSaveTest, ARepeatedKeyInAFileLeavesTheRuntimeDataAsItWas) {
  CrossLevelSave save;
  save.Deserialize({{"Level_a", Value::Of(std::int32_t{1})}});
  // The list is refused as a whole: neither the first Level_b nor an emptied map may remain after
  // the throw.
  EXPECT_THROW(save.Deserialize({{"Level_b", Value()}, {"Level_b", Value()}}), engine::ArgumentException);
  EXPECT_EQ(save.RuntimeMap().Keys(), (std::vector<std::string>{"Level_a"}));
}

TEST(CrossLevelSaveTest, LevelsSurviveARoundTripThroughTheBinaryStream) {
  CrossLevelSave save;
  save.LoadDefault();
  Fixed shelf("shelf", Stockpile({"apple", "apple", "milk"}));
  Fixed door("door", Content(40, true));
  Fixed empty("empty", Stockpile({}));
  save.SetLevelPath("Level_a");
  save.Save({&shelf, &door});
  // Saving the second level must leave the first: Level_b is not contained in Level_a, so only its
  // own key is replaced.
  save.SetLevelPath("Level_b");
  save.Save({&empty});

  std::vector<std::uint8_t> bytes = BinarySerializer().Serialize(Value::Of(save.Serialize()));
  CrossLevelSave read;
  // As names the type that was serialized, so the whole path is covered: map to entries, entries
  // to bytes, and back into a second save that has no data of its own.
  read.Deserialize(BinarySerializer().Deserialize(bytes, "Levels.save").As<CrossLevelSave::Entries>());
  read.SetLevelPath("Level_a");
  CrossLevelSave::Records a = read.LoadByCurrentLevel();
  EXPECT_EQ(a.Keys(), (std::vector<std::string>{"shelf", "door"}));
  EXPECT_EQ(a.At("shelf").As<StockpileSave>().itemsGuids, (std::vector<std::string>{"apple", "apple", "milk"}));
  EXPECT_EQ(a.At("door").As<OpenableContentSave>().progress, 40);
  EXPECT_TRUE(a.At("door").As<OpenableContentSave>().isOpened);
  read.SetLevelPath("Level_b");
  // An empty stockpile still has its record, so At finds it and the list inside is empty.
  EXPECT_TRUE(read.LoadByCurrentLevel().At("empty").As<StockpileSave>().itemsGuids.empty());
}

}  // namespace
