// The save system as an authored subsystem: listed in the "SubSystems" settings, initialised
// before the first scene, saving on quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/type_registration.h"
#include "saving/save_system.h"
#include "saving/static_container.h"
#include "tests/saving/save_system_fixture.h"

namespace {
using corvane::Saving::Runtime::SaveSystem;

class AuthoredListSave : public saving_tests::ListSave {};
// The "type" of the Progress asset below is this registered name, so the two strings have to stay
// the same.
ENGINE_REGISTER_TYPE(AuthoredListSave, "AuthoredListSave");

// The assets find each other by id: SubSystems lists Saves, and Saves lists Progress. The
// sub-folder name and the save ID together give the path checked at the end, slot1/Progress.save.
const char* CONTENT = R"({"assets": [
  {"id": "Progress", "type": "AuthoredListSave", "fields": {"_saveID": {"idType": 1, "_saveID": "Progress"}}},
  {"id": "Saves", "type": "SaveSystem", "fields": {
     "_subFolders": [{"_name": "slot1", "_oldName": "slot1"}],
     "_autosavingSettings": {"autosaveInterval": {"enabled": true, "value": 30}},
     "_saves": [{"asset": "Progress"}]}},
  {"id": "SubSystems", "type": "SubSystemsProjectSettings", "fields": {"_subSystems": [{"asset": "Saves"}]}}
]})";

TEST(SaveSystemStartupTest, AuthoredSaveSystemLoadsAtStartAndSavesOnQuit) {
  engine::LogCapture log;
  std::filesystem::path dataDir;
  {
    engine::Driver driver;
    dataDir = driver.DataDir();
    // The texts go in before Start, because the subsystem list has to be there when start-up reads
    // it.
    engine::AssetStore::LoadTexts({{"saves.json", CONTENT}});
    driver.Start();
    EXPECT_TRUE(driver.StartupFailures().empty());
    EXPECT_TRUE(log.Contains("SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER WITH DEFAULT VALUE\nProgress WITH DEFAULT VALUE\n"));
    auto* system = engine::AssetStore::Get<SaveSystem>("Saves");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->AutoSaver()->Settings().autosaveInterval.value, 30.0f);
    driver.Steps(3);
    // Nothing in the test asks for a save itself; the file is looked for only after Quit, so the
    // steps and the quit have to produce it.
    driver.Quit();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "saves" / "slot1" / "Progress.save"));
  }
}

}  // namespace
