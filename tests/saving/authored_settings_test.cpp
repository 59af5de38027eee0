// Authored saving content that would lose progress without a word is refused when the
// content loads, naming the file and the key.
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/exceptions.h"
#include "engine/type_registration.h"
#include "tests/saving/save_system_fixture.h"

namespace {

// A saveable type of its own for the JSON below to name; it adds nothing to its base.
class AuthoredSettingsList : public saving_tests::ListSave {};
ENGINE_REGISTER_TYPE(AuthoredSettingsList, "AuthoredSettingsList");

struct Refusal {
  const char* name;
  std::string assets;  // the "assets" array of saves.json
  // A part of the expected error text, so a case may leave out the start or the end.
  const char* message;
};

// A data model with a GUID, as a saved model needs; the refused case writes out its own without
// one.
const char* MODEL = R"({"id": "Wallet", "type": "DataModel", "fields": {"guid": "wallet-guid", "members": []}})";

// Takes the inside of the "fields" object without its braces, which are added here.
std::string SaveSystemWith(const std::string& fields) {
  return R"({"id": "Saves", "type": "SaveSystem", "fields": {)" + fields + "}}";
}

// Each case holds one mistake, and the message must lead to it by file and JSON path:
// /assets/1/fields/_models/0 is the first model listed by the second asset. Zero is refused like a
// negative interval, since an enabled interval must be greater than 0.
TEST(AuthoredSettingsTest, SettingsThatWouldLoseProgressAreRefusedAtLoad) {
  const std::vector<Refusal> cases = {
      {"saveable without a save ID", R"([{"id": "Progress", "type": "AuthoredSettingsList"}])",
       "saves.json: at /assets/0/fields/_saveID: a saveable needs a save ID (\"_saveID\"): it names the saveable's file"},
      {"saveable with an empty save ID",
       R"([{"id": "Progress", "type": "AuthoredSettingsList", "fields": {"_saveID": {"idType": 1, "_saveID": ""}}}])",
       "saves.json: at /assets/0/fields/_saveID: a saveable needs a save ID"},
      {"saveable of ID type GUID without a GUID",
       R"([{"id": "Progress", "type": "AuthoredSettingsList", "fields": {"_saveID": {"idType": 0}}}])",
       "saves.json: at /assets/0/fields/_saveID: a saveable of ID type GUID needs an authored \"_GUID\""},
      {"saved data model without a GUID",
       R"([{"id": "Wallet", "type": "DataModel", "fields": {"members": []}},
           {"id": "Models", "type": "DataModelSave", "fields": {"_saveID": {"idType": 1, "_saveID": "Models"},
            "_models": [{"asset": "Wallet"}]}}])",
       "saves.json: at /assets/1/fields/_models/0: the data model 'Wallet' has no \"guid\": it would get a new one at every "
       "start, and its saved state would be dropped"},
      {"negative autosave interval",
       "[" + SaveSystemWith(R"("_autosavingSettings": {"autosaveInterval": {"enabled": true, "value": -1}})") + "]",
       "saves.json: at /assets/0/fields/_autosavingSettings/autosaveInterval: the autosave interval must be more than 0 "
       "seconds (it is -1)"},
      {"zero autosave interval",
       "[" + SaveSystemWith(R"("_autosavingSettings": {"autosaveInterval": {"enabled": true, "value": 0}})") + "]",
       "autosaveInterval: the autosave interval must be more than 0 seconds (it is 0)"},
      {"empty sub-folder list", "[" + SaveSystemWith(R"("_subFolders": [])") + "]",
       "saves.json: at /assets/0/fields/_subFolders: a save system needs at least one sub-folder"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver for each case, destroyed at the end of the loop body, so no case sees content
    // from the one before.
    engine::Driver driver;
    try {
      engine::AssetStore::LoadTexts({{"saves.json", R"({"assets": )" + c.assets + "}"}});
      // Records the failure without leaving the function, as FAIL would, so the remaining cases
      // still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine::AssetStore::Find("Saves"), nullptr);  // nothing of the load stays
  }
}

// The counterparts of the refused cases: ID type 0 comes with a GUID, the saved model has one too,
// and an interval of -1 passes because it is not enabled.
TEST(AuthoredSettingsTest, AcceptedSettingsLoad) {
  engine::Driver driver;
  engine::AssetStore::LoadTexts({{"saves.json", std::string(R"({"assets": [)") + MODEL + R"(,
    {"id": "Models", "type": "DataModelSave", "fields": {"_saveID": {"idType": 0, "_GUID": "b1d7"}, "_models": [{"asset": "Wallet"}]}},
    {"id": "Saves", "type": "SaveSystem", "fields": {"_autosavingSettings": {"autosaveInterval": {"enabled": false, "value": -1}}}}]})"}});
  EXPECT_NE(engine::AssetStore::Find("Saves"), nullptr);
}

// The saveable is valid by itself, so loading succeeds; that no settings start a save system for
// it shows up at Start, as a recorded startup failure and not as an exception.
TEST(AuthoredSettingsTest, SaveablesThatNoSaveSystemStartsFailTheStart) {
  // Declared before the driver, so it still captures while the driver is being destroyed.
  engine::LogCapture log;
  engine::Driver driver;
  engine::AssetStore::LoadTexts({{"saves.json", R"({"assets": [
    {"id": "Progress", "type": "AuthoredSettingsList", "fields": {"_saveID": {"idType": 1, "_saveID": "Progress"}}}]})"}});
  driver.Start();
  // An ASSERT, because the next check reads the first entry and must not run on an empty list.
  ASSERT_EQ(driver.StartupFailures().size(), 1u);
  EXPECT_EQ(driver.StartupFailures()[0],
            "SaveSystem.CheckSettings: the content has saveables ('Progress') but no \"SubSystems\" settings that start a "
            "SaveSystem: nothing would be saved");
}

}  // namespace
