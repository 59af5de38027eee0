// The level's restoring pass and its saves, through a whole run: start, save, quit, relaunch,
// and what a completed level leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "game/saving/level_save_controller.h"
#include "game/saving/openable_content_save.h"
#include "game/saving/stockpile_save.h"
#include "saving/binary_serializer.h"
#include "tests/game/saving/store_level_fixture.h"

namespace {

using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContentSave;
using Game::Scripts::Runtime::InventorySystem::StockpileSave;
using Game::Scripts::Runtime::Saving::CrossLevelSave;
using Game::Scripts::Runtime::Saving::LevelSaveController;

// Shared by every PaidContent and appended to on each load or default. It keeps growing across a
// Restart(), so a test sees the calls of all its runs in order unless it clears the list first.
std::vector<std::string> g_calls;

// A savable object that stores a paid amount as purchasable content does.
class PaidContent : public engine::Component, public Game::Scripts::Runtime::Saving::ISavableObject {
 public:
  // Binds only the GUID to the scene's JSON. progress is not a declared field, so it changes only
  // through TryLoad, LoadDefault or a test writing to it.
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_guid", &PaidContent::_guid);
  }
  Value ExtractSave() override {
    OpenableContentSave save;
    save.progress = progress;
    return Value::Of(save);
  }
  // A record of another type is refused before progress or g_calls is touched. The controller then
  // calls LoadDefault, so a refused record shows up as a single "default" entry with no "loaded"
  // before it.
  bool TryLoad(const Value& saveData) override {
    const auto* save = saveData.TryGet<OpenableContentSave>();
    if (!save) return false;
    progress = save->progress;
    g_calls.push_back(_guid + " loaded " + std::to_string(progress));
    return true;
  }
  void LoadDefault() override {
    progress = 0;
    g_calls.push_back(_guid + " default");
  }
  std::string GetGUID() const override { return _guid; }

  int progress = 0;

 private:
  std::string _guid;
};
// Lets the scene JSON name this component by the string that Level() writes as its "type".
ENGINE_REGISTER_TYPE(PaidContent, "PaidContent");

// A level scene: one PaidContent per GUID, listed in that order in the level's controller.
std::string Level(const std::string& name, const std::vector<std::string>& guids) {
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json listed = nlohmann::json::array();
  // Object ids come from the index, not the GUID, so a repeated GUID still yields separate
  // objects: {"a", "b", "a"} gives o0, o1 and o2, and the list can refer to each one.
  for (std::size_t i = 0; i < guids.size(); ++i) {
    const std::string id = "o" + std::to_string(i);
    objects.push_back({{"id", id},
                       {"name", "Content " + guids[i]},
                       {"components", {{{"type", "PaidContent"}, {"fields", {{"_guid", guids[i]}}}}}}});
    listed.push_back({{"object", id}, {"component", "PaidContent"}});
  }
  // The controller's object goes last, at index guids.size(). With one GUID that is objects[1],
  // which the test of unsavable entries relies on when it edits the JSON.
  objects.push_back({{"id", "save"},
                     {"name", "Level save"},
                     {"components",
                      {{{"type", "LevelSaveController"},
                        {"fields", {{"_openableSave", {{"asset", "level_save"}}}, {"_savableObjects", listed}}}}}}});
  return nlohmann::json{{"scene", {{"name", name}, {"objects", objects}}}}.dump();
}

// Asks the current controller on each call, so fetch the pointer again after a restart or level
// change. With a repeated GUID it returns the first match, and for an unknown GUID nullptr.
PaidContent* Content(const std::string& guid) {
  for (auto* object : LevelSaveController::Instance()->SavableObjects())
    if (object->GetGUID() == guid) return dynamic_cast<PaidContent*>(object);
  return nullptr;
}

class LevelSaveControllerTest : public store_level_test::StoreLevelTest {
 protected:
  void SetUp() override {
    StoreLevelTest::SetUp();
    // The list is a global and outlives the fixture, so calls from an earlier test in the same
    // process would otherwise lead this one's.
    g_calls.clear();
  }
  // L1 lists "b" before "a" so that list order differs from sorted order, and an expectation on
  // the order can tell the two apart.
  void StartStore() { Start(Level("L1", {"b", "a"}), Level("L2", {"c"})); }
  // The records of a level in the save file.
  CrossLevelSave::Records FileRecords(const std::string& levelKey) {
    // Reads the file on disk, not the map in memory. A level without an entry gives empty records,
    // the same result as an entry that holds none.
    auto entries = BinarySerializer().Deserialize(ReadSaveFile(), "Levels.save").As<Array<CrossLevelSave::Entry>>();
    for (auto& e : entries)
      if (e.key == levelKey) return e.value.As<CrossLevelSave::Records>();
    return {};
  }
};

TEST_F(LevelSaveControllerTest, FirstStartGivesEveryObjectItsDefaultInListOrder) {
  StartStore();
  ASSERT_EQ(CurrentLevel(), "guid-l1");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b default", "a default"}));
  EXPECT_EQ(LevelSaveController::Instance()->LevelPath(), "Level_guid-l1");
  EXPECT_FALSE(log.Contains("LevelSaveController"));
}

TEST_F(LevelSaveControllerTest, SavedObjectsComeBackAfterARelaunch) {
  StartStore();
  // This changes only the live object; the value reaches the file when SaveAll() extracts it.
  Content("a")->progress = 5;
  Content("b")->progress = 7;
  SaveAll();
  Restart();
  // g_calls was not cleared, so the first two entries are the first run's defaults and the last
  // two come from the relaunch. The values 7 and 5 differ, so swapped records would show.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b default", "a default", "b loaded 7", "a loaded 5"}));
  EXPECT_EQ(Content("a")->progress, 5);
}

TEST_F(LevelSaveControllerTest, SavingOneLevelLeavesTheOthersEntryAsItWas) {
  StartStore();
  Content("a")->progress = 5;
  SaveAll();
  LoadNextLevel();
  ASSERT_EQ(CurrentLevel(), "guid-l2");
  Content("c")->progress = 9;
  SaveAll();
  // Read after the second save, which ran with L2 as the current level: L1's records must still be
  // in the rewritten file, with their order and the 5 intact.
  CrossLevelSave::Records first = FileRecords("Level_guid-l1");
  ASSERT_EQ(first.Keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(first.At("a").As<OpenableContentSave>().progress, 5);
  EXPECT_EQ(FileRecords("Level_guid-l2").At("c").As<OpenableContentSave>().progress, 9);
  EXPECT_EQ(LevelSave()->RuntimeMap().Keys(), (std::vector<std::string>{"Level_guid-l1", "Level_guid-l2"}));
}

TEST_F(LevelSaveControllerTest, ACompletedLevelSavesNothingMoreAndStartsAfreshWhenTheChainComesBack) {
  StartStore();
  // The save comes before the completion so that there is an entry for the completion to remove.
  Content("a")->progress = 5;
  SaveAll();
  WorldGraphManager::TryCompleteLevel();
  EXPECT_TRUE(LevelSave()->RuntimeMap().Keys().empty()) << "its entry is gone";
  LoadNextLevel();  // L1 unloads without writing its entry again
  ASSERT_EQ(CurrentLevel(), "guid-l2");
  Content("c")->progress = 9;
  SaveAll();
  // Empty records alone could also mean an empty entry; the key check on the next line shows that
  // L1 has none at all.
  EXPECT_TRUE(FileRecords("Level_guid-l1").Keys().empty());
  EXPECT_EQ(LevelSave()->RuntimeMap().Keys(), (std::vector<std::string>{"Level_guid-l2"}));
  // L2 is the chain's last level: completed, it still runs until the game quits, saving nothing.
  WorldGraphManager::TryCompleteLevel();
  Content("c")->progress = 11;
  SaveAll();
  EXPECT_TRUE(LevelSave()->RuntimeMap().Keys().empty());
  // Dropped so that the last expectation sees just the calls of the relaunch.
  g_calls.clear();
  Restart();
  ASSERT_EQ(CurrentLevel(), "guid-l1");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b default", "a default"}));
}

TEST_F(LevelSaveControllerTest, ARecordOfAnotherKindFallsBackToTheDefaultWithALogLine) {
  StartStore();
  Content("a")->progress = 5;
  Content("b")->progress = 7;
  SaveAll();
  // The file now says that "a" is a stockpile.
  auto entries = BinarySerializer().Deserialize(ReadSaveFile(), "Levels.save").As<Array<CrossLevelSave::Entry>>();
  // Only L1 has been saved, so its entry is the first one.
  auto records = entries[0].value.As<CrossLevelSave::Records>();
  StockpileSave stockpile;
  stockpile.itemsGuids = {"apple"};
  // Only the record under "a" changes kind. "b" keeps its own and must still load 7, which shows
  // that one refused record does not affect its neighbours.
  records.At("a") = Value::Of(stockpile);
  entries[0].value = Value::Of(records);
  // The fixture's settings turn off both the autosave interval and the save on application quit,
  // so neither of them replaces this edited file before the relaunch reads it.
  WriteSaveFile(BinarySerializer().Serialize(Value::Of(entries)));
  g_calls.clear();
  Restart();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b loaded 7", "a default"}));
  EXPECT_TRUE(
      log.Contains("LevelSaveController: the record under a is a Game.Scripts.Runtime.InventorySystem.StockpileSave, "
                   "which that object does not read; it starts from its default."));
}

TEST_F(LevelSaveControllerTest, TwoObjectsWithOneGuidSaveOnlyTheFirst) {
  Start(Level("L1", {"a", "b", "a"}), Level("L2", {"c"}));
  // Objects 0 and 2 share the GUID "a" and Content("a") would return object 0 both times, so they
  // are reached by index. The different values 3 and 4 tell which one was saved.
  dynamic_cast<PaidContent*>(LevelSaveController::Instance()->SavableObjects()[0])->progress = 3;
  dynamic_cast<PaidContent*>(LevelSaveController::Instance()->SavableObjects()[2])->progress = 4;
  SaveAll();
  // Reported by name when the level loads, and by GUID when it saves.
  EXPECT_EQ(
      log.Texts(engine::LogType::Error),
      (std::vector<std::string>{
          "LevelSaveController: Content a has the GUID a of Content a; it starts from its default and is not saved.",
          "a already has in saves!"}));
  CrossLevelSave::Records saved = FileRecords("Level_guid-l1");
  EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(saved.At("a").As<OpenableContentSave>().progress, 3);
}

TEST_F(LevelSaveControllerTest, EntriesThatAreNotSavableObjectsAreReportedAndLeftOut) {
  std::string level = Level("L1", {"a"});
  auto j = nlohmann::json::parse(level);
  auto& fields = j["scene"]["objects"][1]["components"][0]["fields"];
  // Entry 0 is the valid "a". Entry 1 points at a component that exists but is not savable, and
  // entry 2 is null, so each of the two messages has its own cause.
  fields["_savableObjects"].push_back({{"object", "save"}, {"component", "LevelSaveController"}});
  fields["_savableObjects"].push_back(nullptr);
  Start(j.dump(), Level("L2", {"c"}));
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            (std::vector<std::string>{
                "LevelSaveController: entry 1 of _savableObjects is not a savable object; it is not saved.",
                "LevelSaveController: entry 2 of _savableObjects is missing; it is not saved."}));
  EXPECT_EQ(LevelSaveController::Instance()->SavableObjects().size(), 1u);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

class DamagedLevelSaveTest : public LevelSaveControllerTest {};

TEST_F(DamagedLevelSaveTest, ADamagedFileIsKeptAsideAndTheLevelStartsFromItsDefaults) {
  StartStore();
  Content("a")->progress = 5;
  SaveAll();
  // Ends the run before its file is read and used as the base for both damaged copies.
  driver.reset();
  const auto good = ReadSaveFile();
  auto truncated = good;
  truncated.resize(good.size() / 2);
  // A record class outside the allow-list.
  auto foreign = good;
  // "Openable." is nine characters long, so offset 9 from the match is the "O" of
  // "OpenableContentSave". Overwriting one character keeps the string's length, so the stream's
  // layout still holds and only the class name is wrong.
  const std::string name = "Openable.OpenableContentSave";
  auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
  ASSERT_NE(at, foreign.end());
  *(at + 9) = 'X';
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  const Case cases[] = {{"truncated", truncated, ": offset "},
                        {"foreign class", foreign,
                         "Openable.XpenableContentSave (Game.Scripts.Runtime, Version=0.0.0.0, Culture=neutral, "
                         "PublicKeyToken=null) is not "
                         "allowed in save files"}};
  for (const Case& c : cases) {
    WriteSaveFile(c.bytes);
    g_calls.clear();
    Restart();
    // The failure stays local: start-up goes on, the reason is logged with the file, and the
    // file is kept aside under a name that says so.
    EXPECT_TRUE(driver->StartupFailures().empty()) << c.name;
    // The file's path and the reason must stand in the same error line; finding them in two
    // separate lines does not count.
    bool said = false;
    for (const std::string& line : log.Texts(engine::LogType::Error))
      said = said ||
             (line.find(SaveFile().generic_string()) != std::string::npos && line.find(c.says) != std::string::npos);
    EXPECT_TRUE(said) << c.name;
    fs::path kept = SaveFile().string() + ".damaged";
    ASSERT_TRUE(fs::exists(kept)) << c.name;
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.name;
    // Closed before the removal, since some platforms refuse to delete an open file. The kept copy
    // has to go so that the next case cannot pass on this one's.
    in.close();
    fs::remove(kept);
    // The level starts from its defaults and saving goes on into a fresh file.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b default", "a default"})) << c.name;
    driver->Steps(10);
    driver->Quit();
    EXPECT_NE(ReadSaveFile(), c.bytes) << c.name;
    // Without this the next case would also search the error lines of this one.
    log.Clear();
  }
}

}  // namespace
