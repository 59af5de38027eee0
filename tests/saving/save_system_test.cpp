/*
 * Drives the save system through whole cycles against real files in the driver's data folder, and
 * checks the saveables, the files and the exact log text after each step. Most tests list their
 * saveables, call Init, change the data in memory, and then save or load. Between a save and a
 * load the data is often cleared or set to something stale, so that a match afterwards can come
 * from nothing but the file. The log is cleared just before the step under test, because Init
 * writes its own load summary.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "saving/format/format_exception.h"
#include "tests/saving/save_system_fixture.h"

namespace {
using corvane::Saving::Runtime::SaveSystem;
using corvane::Saving::Runtime::StaticContainer;
using corvane::Saving::Runtime::Value;
using saving_tests::ListSave;
using saving_tests::SaveSystemTest;
namespace fs = std::filesystem;

// With no files on disk, Init still loads: each saveable takes its defaults and is marked so in
// one shared log entry.
TEST_F(SaveSystemTest, FirstStartLoadsDefaultsAndCreatesTheAutosaver) {
  ListSaves({a, b});
  system->Init();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER WITH DEFAULT VALUE\nA WITH DEFAULT VALUE\n"
                             "B WITH DEFAULT VALUE\n"}));
  EXPECT_FALSE(a->SuccessfulyLoaded());
  EXPECT_EQ(a->Data(), std::vector<std::string>{"default"});
  ASSERT_NE(system->AutoSaver(), nullptr);
  EXPECT_EQ(system->AutoSaver()->GetGameObject()->Name(), "autosaver");
  EXPECT_EQ(system->AutoSaver()->GetGameObject()->GetScene(), driver->GetWorld().PersistentScene());
  ASSERT_NE(SaveSystem::Container(), nullptr);
  EXPECT_EQ(SaveSystem::Container()->ID(), "STATIC_CONTAINER");
  // The static container comes first although the test never listed it; the listed saves follow in
  // their order.
  EXPECT_EQ(system->GetTopLevelSaves(), (std::vector<corvane::Saving::Runtime::SaveableBase*>{SaveSystem::Container(), a, b}));
}

TEST_F(SaveSystemTest, SaveAllWritesEveryTopLevelSaveAndLogsInOrder) {
  ListSaves({a, b});
  system->Init();
  // The event is raised once per SaveAll, not once for each of the three saves written.
  int before = 0;
  SaveSystem::onBeforeSave.Add([&] { ++before; });
  a->Data() = {"x", "y"};
  log.Clear();
  system->SaveAll();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nA\nB\n"}));
  EXPECT_TRUE(fs::exists(SavePath("save", "STATIC_CONTAINER")));
  EXPECT_TRUE(fs::exists(SavePath("save", "A")));
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(fs::exists(SavePath("save", "A") + ".tmp"));

  // Emptied so that "x" and "y" can come back from the file alone.
  a->Data().clear();
  log.Clear();
  system->LoadAll();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER\nA\nB\n"}));
  EXPECT_TRUE(a->SuccessfulyLoaded());
  EXPECT_EQ(a->Data(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(SaveSystemTest, SingleLoadAndSaveSummaries) {
  ListSaves({a});
  system->Init();
  log.Clear();
  // The first load finds no file and reports defaults. The save then creates one, so the same call
  // reports a plain load the second time, and that text has no line break at its end.
  system->Load(*a);
  system->Save(*a);
  system->Load(*a);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"SaveSystem: A Loaded WITH DEFAULT VALUE\n", "SaveSystem: A Saved\n",
                                                    "SaveSystem: A Loaded"}));
  system->SetLogEvents(false);
  log.Clear();
  system->SaveAll();
  system->LoadAll();
  EXPECT_TRUE(log.Texts().empty());
}

// The switch is turned off before Init, so not even the first load runs: the data set by hand
// stays, no folder appears and onBeforeSave is not raised.
TEST_F(SaveSystemTest, DisabledSystemNeitherLoadsNorSaves) {
  ListSaves({a});
  system->SetEnabled(false);
  system->Init();
  int before = 0;
  SaveSystem::onBeforeSave.Add([&] { ++before; });
  a->Data() = {"kept"};
  system->SaveAll();
  system->Save(*a);
  system->LoadAll();
  system->Load(*a);
  system->SaveFile(Value::Of(std::int32_t{1}), "A");
  EXPECT_EQ(before, 0);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_FALSE(fs::exists(driver->DataDir() / "saves"));
  // A disabled system answers with a null value, where an enabled one throws for a file that does
  // not exist.
  EXPECT_TRUE(system->LoadFile("A").IsNull());
  EXPECT_EQ(a->Data(), std::vector<std::string>{"kept"});
}

// The first saveable to register keeps the ID for lookups. The twin is refused by Register but
// stays in the top-level list, which makes three: the container, a and twin.
TEST_F(SaveSystemTest, DuplicateIdIsLoggedAndTheLaterSaveStillTakesPart) {
  ListSave* twin = MakeSave("A");
  ListSaves({a, twin});
  system->Init();
  EXPECT_TRUE(log.Contains("SaveSystem: The saveID A of A_asset are already exists, it must be unique!"));
  EXPECT_EQ(log.Lines()[0].type, engine::LogType::Error);
  ListSave* found = nullptr;
  EXPECT_TRUE(system->GetSavedItem("A", found));
  EXPECT_EQ(found, a);
  EXPECT_FALSE(twin->Register(*system));
  EXPECT_EQ(system->GetTopLevelSaves().size(), 3u);
  StaticContainer* wrongType = nullptr;
  // The result tells whether the ID is known, not whether the type fits. A caller has to test the
  // pointer too, as a known ID of another type gives true with a null pointer.
  EXPECT_TRUE(system->GetSavedItem("A", wrongType));
  EXPECT_EQ(wrongType, nullptr);
  EXPECT_FALSE(system->GetSavedItem("nope", found));
}

// SaveFile accepts a key that no saveable has registered. It logs a note and writes the file,
// which LoadFile can then read back by the same key.
TEST_F(SaveSystemTest, ExplicitSaveOfAnUnregisteredKeyIsNotedAndWritten) {
  system->Init();
  log.Clear();
  system->SaveFile(Value::Of(std::string("hello")), "Loose");
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "SaveSystem: Save with key Loose is saved explicitly, and not contained in SaveSystem Saves list"}));
  EXPECT_TRUE(system->SaveExists("Loose"));
  EXPECT_EQ(system->LoadFile("Loose").As<std::string>(), "hello");
  EXPECT_THROW(system->LoadFile("Missing"), engine::IOException);
}

TEST_F(SaveSystemTest, GuidIdsNameTheFileByTheirGuid) {
  ListSave* byGuid = MakeSave("ignored");
  SaveID id;  // fresh GUID
  id.idType = SaveID::IDType::GUID;
  byGuid->SetSaveID(id);
  ListSaves({byGuid});
  system->Init();
  system->SaveAll();
  // The text form of a GUID has 32 hex digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(byGuid->ID().size(), 36u);
  EXPECT_TRUE(fs::exists(SavePath("save", byGuid->ID())));
  EXPECT_EQ(SaveID("chosen").ToString(), "chosen");
}

// There are two folders, the default one and "second", so valid indexes are 0 and 1. A request of
// -3 ends at 0 and 99 ends at 1, without an exception.
TEST_F(SaveSystemTest, SubFolderSelectionIsClamped) {
  ListSaves({a});
  system->AddSubFolder("second");
  system->Init();
  struct Case {
    int requested;
    int expected;
  };
  for (Case c : {Case{-3, 0}, Case{99, 1}, Case{0, 0}, Case{1, 1}}) {
    system->ChangeSubFolder(c.requested);
    EXPECT_EQ(system->CurrentSubFolderId(), c.expected) << c.requested;
  }
}

// Switching folders loads at once but does not save first, so the data has to be written before
// the switch. Folder 1 has no files and gives defaults; going back to 0 reads the stored list
// again.
TEST_F(SaveSystemTest, ChangingTheSubFolderReloadsFromIt) {
  ListSaves({a});
  system->AddSubFolder("other");
  system->Init();
  a->Data() = {"first folder"};
  system->SaveAll();
  system->ChangeSubFolder(1);
  EXPECT_EQ(a->Data(), std::vector<std::string>{"default"});
  EXPECT_FALSE(a->SuccessfulyLoaded());
  system->ChangeSubFolder(0);
  EXPECT_EQ(a->Data(), std::vector<std::string>{"first folder"});
}

// The current index is kept as a number and does not follow its folder. With A, B, C and index 1
// the current folder is B; deleting A leaves B, C, and index 1 now means C.
TEST_F(SaveSystemTest, DeletingASubFolderKeepsTheIndexAndRemovesItsFiles) {
  ListSaves({a});
  system->SubFolders() = {SaveSystem::SubFolder("A"), SaveSystem::SubFolder("B"), SaveSystem::SubFolder("C")};
  system->Init();
  system->SaveAll();  // into A
  system->ChangeSubFolder(1);
  log.Clear();
  system->DeleteSubFolder(0);
  ASSERT_EQ(system->SubFolders().size(), 2u);
  EXPECT_EQ(system->SubFolders()[0].Name(), "B");
  EXPECT_EQ(system->CurrentSubFolderId(), 1);
  EXPECT_EQ(system->CurrentSavePath(), system->RootSavePath() + "C/");
  EXPECT_FALSE(fs::exists(driver->DataDir() / "saves" / "A"));
  ASSERT_FALSE(log.Texts().empty());
  // Finding the text at position 0 makes this a test of how the entry starts; the deleted paths
  // follow it.
  EXPECT_EQ(log.Texts()[0].rfind("SaveSystem: Next save files was deleted:\n", 0), 0u);
  EXPECT_NE(log.Texts()[0].find(SavePath("A", "A") + "\n"), std::string::npos);

  // With one folder left, index 0 is in range but refused, because the last folder cannot be
  // deleted. Index 5 is reported as out of range instead.
  system->SubFolders().resize(1);
  system->ChangeSubFolder(0);
  EXPECT_THROW(system->DeleteSubFolder(0), engine::InvalidOperationException);
  EXPECT_THROW(system->DeleteSubFolder(5), engine::ArgumentOutOfRangeException);
}

// Copying a folder that was never written returns false, yet the new entry is still appended, so
// the list grows from two to three. The successful copy therefore lands at index 3.
TEST_F(SaveSystemTest, CopyingSubFolders) {
  ListSaves({a});
  system->AddSubFolder("never written");
  system->Init();
  EXPECT_FALSE(system->CopySubFolder(1));
  EXPECT_EQ(system->SubFolders().size(), 3u);  // the new entry stays

  a->Data() = {"copied"};
  system->SaveAll();
  EXPECT_TRUE(system->CopySubFolder(0));
  ASSERT_EQ(system->SubFolders().size(), 4u);
  const std::string copy = system->SubFolders()[3].Name();
  // The copy gets a fresh name of GUID length and does not reuse the source's name.
  EXPECT_EQ(copy.size(), 36u);
  EXPECT_TRUE(fs::exists(SavePath(copy, "A")));
  system->ChangeSubFolder(3);
  EXPECT_EQ(a->Data(), std::vector<std::string>{"copied"});
}

TEST_F(SaveSystemTest, PathsAndFolderNames) {
  system->Init();
  const std::string root = driver->DataDir().generic_string() + "/saves/";
  EXPECT_EQ(system->RootSavePath(), root);
  EXPECT_EQ(system->GetSubFolderPath("slot/"), root + "slot/");
  // The closing slash is added when it is missing and not doubled when it is there.
  EXPECT_EQ(system->GetSubFolderPath("slot"), root + "slot/");
  EXPECT_EQ(system->GetDirectorySettings().GetFilePath("save", "Level"), root + "save/Level.save");
  EXPECT_EQ(system->CurrentSavePath(), root + "save/");
  // The cast makes a PathType value that the path lookup does not accept. The error shows up when
  // the root path is asked for, not when the setting is stored.
  system->GetDirectorySettings().path = corvane::Saving::Runtime::SaveSystemPath(static_cast<corvane::Saving::Runtime::PathType>(3));
  EXPECT_THROW(system->RootSavePath(), engine::ArgumentException);
}

TEST_F(SaveSystemTest, DeleteAllSavesRemovesTheRoot) {
  ListSaves({a});
  system->Init();
  system->SaveAll();
  system->DeleteCurrentSave();
  EXPECT_FALSE(system->SaveExists("A"));
  // Writes the files again, so that DeleteAllSaves has something to remove.
  system->SaveAll();
  system->DeleteAllSaves();
  EXPECT_FALSE(fs::exists(driver->DataDir() / "saves"));
  log.Clear();
  system->DeleteAllSaves();  // nothing there: nothing logged
  EXPECT_TRUE(log.Texts().empty());
}

// One damaged file costs nothing else: it is kept aside, its saveable starts over, the
// others load, and the next save writes a fresh file.
TEST_F(SaveSystemTest, DamagedFileIsKeptAsideAndTheOthersLoad) {
  ListSaves({a, b});
  system->Init();
  a->Data() = {"good"};
  b->Data() = {"also good"};
  SaveSystem::Container()->SetInt("coins", 4);
  system->SaveAll();
  std::string path = SavePath("save", "A");
  std::vector<std::uint8_t> damaged = ReadBytes(path);
  // Cutting the file in half keeps a valid beginning, so reading fails partway through and not at
  // the first byte.
  damaged.resize(damaged.size() / 2);
  WriteBytes(path, damaged);
  // Proves that b is really read again after a has failed.
  b->Data() = {"stale"};
  log.Clear();
  system->LoadAll();
  EXPECT_EQ(a->Data(), std::vector<std::string>{"default"});
  EXPECT_FALSE(a->SuccessfulyLoaded());
  EXPECT_EQ(b->Data(), std::vector<std::string>{"also good"});
  EXPECT_EQ(SaveSystem::Container()->GetInt("coins", 0), 4);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ReadBytes(path + ".damaged"), damaged);
  // The offset itself is left open, since it depends on how the list is laid out in the stream.
  EXPECT_TRUE(Logged("SaveSystem: A could not be loaded: " + path + ": offset "));
  EXPECT_TRUE(Logged("; the file is kept as " + path + ".damaged, and A starts from its defaults"));
  EXPECT_TRUE(log.Contains("SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER\nA WITH DEFAULT VALUE\nB\n"));

  a->Data() = {"new"};
  system->SaveAll();
  system->LoadAll();
  EXPECT_EQ(a->Data(), std::vector<std::string>{"new"});
  // A second damaged file does not replace the first one kept aside.
  WriteBytes(path, {1, 2, 3});
  system->LoadAll();
  EXPECT_EQ(ReadBytes(path + ".damaged"), damaged);
  EXPECT_EQ(ReadBytes(path + ".damaged-2"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// Throws while its state is being gathered, which stands for a saveable that cannot produce data.
class FailingSave : public saving_tests::ListSave {
 public:
  std::vector<std::string> Serialize() override { throw engine::InvalidOperationException("no state to save"); }
};

TEST_F(SaveSystemTest, ADamagedStaticContainerOrAFailingSaveStopsNothingElse) {
  FailingSave failing;
  failing.SetSaveID(SaveID("F"));
  ListSaves({a});
  system->Saves().emplace_back(&failing);
  // Listed after the failing save on purpose: B being written shows that the loop went on past F.
  // The summary keeps the list order and marks F in its place.
  ListSaves({b});
  system->Init();
  a->Data() = {"kept"};
  log.Clear();
  system->SaveAll();
  EXPECT_TRUE(log.Contains("SaveSystem: F could not be saved: no state to save"));
  EXPECT_TRUE(log.Contains("SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nA\nF NOT SAVED\nB\n"));
  EXPECT_TRUE(fs::exists(SavePath("save", "B")));
  // The container is first in the load order, so a load that stopped at its damage would leave a
  // as "stale".
  WriteBytes(SavePath("save", "STATIC_CONTAINER"), {0, 1, 2});
  a->Data() = {"stale"};
  system->LoadAll();
  EXPECT_EQ(a->Data(), std::vector<std::string>{"kept"});
  EXPECT_TRUE(fs::exists(SavePath("save", "STATIC_CONTAINER") + ".damaged"));
}

// A type the serializer does not know, so writing a value of it throws.
struct NotRegistered {
  int x = 0;
};

// A failed write must cost nothing: the earlier file keeps its exact bytes, no temporary file
// stays behind, and the old value can still be loaded.
TEST_F(SaveSystemTest, FailedSaveLeavesThePreviousFileIntact) {
  system->Init();
  system->SaveFile(Value::Of(std::string("previous")), "K");
  std::string path = SavePath("save", "K");
  std::vector<std::uint8_t> before = ReadBytes(path);
  EXPECT_THROW(system->SaveFile(Value::Of(NotRegistered{}), "K"), engine::InvalidOperationException);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(system->LoadFile("K").As<std::string>(), "previous");
}

// The file is well formed but holds an Int32 where a list of strings is expected. The cast fails
// before the saveable's data is replaced, and the exception reaches the caller of Load.
TEST_F(SaveSystemTest, StoredObjectOfAnotherTypeFailsTheLoadAndKeepsTheData) {
  ListSaves({a});
  system->Init();
  system->SaveFile(Value::Of(std::int32_t{3}), "A");
  a->Data() = {"mine"};
  EXPECT_THROW(a->Load(), engine::InvalidCastException);
  EXPECT_EQ(a->Data(), std::vector<std::string>{"mine"});
}

}  // namespace
