// Level 2 as authored, reached through the level workflow from level 1: it loads without errors,
// offers its purchasing spots one at a time in its order with prices rising along the tree, its
// cheese press works, its last purchase completes the level; and each level keeps its own entry
// of the cross-level save, so going back to level 1 finds it as it was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/ui/text.h"
#include "game/characters/player/vertical_path_movement_overrider.h"
#include "game/interactions/openable/openable_content.h"
#include "game/interactions/purchasing/purchasing_spot.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "scene_management/world_graph_manager.h"
#include "tests/testing/loaded_level.h"
#include "tests/testing/repo_content.h"
#include "tests/testing/store_purchases.h"

namespace {

namespace fs = std::filesystem;
namespace inv = Game::Scripts::Runtime::InventorySystem;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider;
using Game::Scripts::Runtime::Interactions::PurchasingSpot;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContent;
using Game::Scripts::Runtime::Saving::LevelSaveController;
using Strings = std::vector<std::string>;
using testing_support::RepoContent;

// Runs the whole game from its start scene on a data folder of its own. Launch has to come first,
// since the static helpers reach the level through LevelSaveController::Instance(). They search
// again on each call, which lets the same helper serve level 1 and level 2 as the tests move
// between them.
class LevelTwoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random draws in the name keep test runs from sharing a folder and so from finding each
    // other's saves.
    dataDir = fs::temp_directory_path() / ("shopfloor-level-two-" + std::to_string(rd()) + std::to_string(rd()));
  }
  void TearDown() override {
    // The driver goes before the folder it was given, so nothing of the game is still running on
    // the files being removed. The error_code overload keeps a failed removal from throwing out of
    // the teardown.
    driver.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  // Returns with level 1 loaded, whichever level a test is about; those on level 2 go on from
  // there through the world graph. A startup failure ends Launch early with the first failure as
  // its message.
  void Launch() {
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{RepoContent(), dataDir, "Start"});
    driver->Start();
    ASSERT_TRUE(driver->StartupFailures().empty()) << driver->StartupFailures().front();
    WaitFor("Level_01");
  }
  static std::string Level() { return testing_support::LoadedLevelName(); }
  void WaitFor(const std::string& level) { testing_support::StepUntilLevel(*driver, level); }
  // Sees only what the current level registered as savable, so the same call gives other objects
  // once the level has changed.
  template <class T>
  static std::vector<T*> Listed() {
    std::vector<T*> out;
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (auto* t = dynamic_cast<T*>(object)) out.push_back(t);
    return out;
  }
  // An empty result means that no spot is on offer, which is the expected state once everything is
  // bought.
  static Strings Shown() {
    Strings shown;
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      for (PurchasingSpot* spot : root->GetComponentsInChildren<PurchasingSpot>(true))
        if (spot->GetGameObject()->ActiveInHierarchy()) shown.push_back(spot->Content()->GetGameObject()->Name());
    return shown;
  }
  static OpenableContent* Content(const std::string& name) {
    for (OpenableContent* content : Listed<OpenableContent>())
      if (content->GetGameObject()->Name() == name) return content;
    return nullptr;
  }
  // Adds the remainder of the price directly to the content, so it also buys pieces whose spot is
  // not on show yet. A second purchase of the same piece is not meant to happen: the payment must
  // report success.
  static void Buy(const std::string& name) {
    OpenableContent* content = Content(name);
    ASSERT_NE(content, nullptr) << name;
    ASSERT_TRUE(content->AddToOpenProgress(content->ProgressGoal() - content->CurrentProgress())) << name;
  }
  static inv::Stockpile* Stockpile(const std::string& name) {
    for (inv::Stockpile* s : Listed<inv::Stockpile>())
      if (s->GetGameObject()->Name() == name) return s;
    return nullptr;
  }
  // The good is the last part of the asset id, so "Milk" becomes "goods/LevelItems.Milk". Each
  // round asks the type for another item, so a count of 4 puts four separate items on the pile.
  static void Add(const std::string& stockpile, const std::string& good, int count) {
    inv::Stockpile* s = Stockpile(stockpile);
    ASSERT_NE(s, nullptr) << stockpile;
    auto* type = engine::AssetStore::Get<inv::WorldItemTypeProperty>("goods/LevelItems." + good);
    for (int i = 0; i < count; ++i) s->AddItem(type->GetItem(), true);
  }
  // What the level's save records, as readable facts: contents bought, goods held.
  static std::map<std::string, int> Snapshot() {
    // The prefixes keep the two kinds of fact apart where a content and a stockpile share a name,
    // as "Milk Shelf" does; without them one would overwrite the other. Being a plain map, two
    // snapshots can be compared whole.
    std::map<std::string, int> facts;
    for (OpenableContent* c : Listed<OpenableContent>())
      facts["bought " + c->GetGameObject()->Name()] = c->IsOpened() ? 1 : 0;
    for (inv::Stockpile* s : Listed<inv::Stockpile>())
      facts["goods on " + s->GetGameObject()->Name()] = s->ContainsCount();
    return facts;
  }
  // A level may have several staircases, so they are told apart by the content that sells them:
  // for a content "Staircase" the object sought is "Staircase Zone".
  static VerticalPathMovementOverrider* Stairs(const std::string& content) {
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      for (auto* stairs : root->GetComponentsInChildren<VerticalPathMovementOverrider>(true))
        if (stairs->GetGameObject()->Name() == content + " Zone") return stairs;
    return nullptr;
  }
  // The HUD's level label (the HUD lives in the start scene, over every level).
  static std::string LevelLabel() {
    // Searches the start scene by name, not the level's scene, so the label can be read whichever
    // level is loaded.
    for (engine::GameObject* root : engine::SceneLoader::FindLoaded("Start").RootObjects())
      if (root->Name() == "HUD")
        return root->FindChild("Level")->FindChild("Text")->GetComponent<engine::ui::Text>()->GetText();
    return "(no HUD)";
  }
  static int CompletedLevels() { return WorldGraphManager::CurrentManager()->Data().CompletedLevelsCount.Value(); }

  // Errors and exceptions of the run but the analytics' own error: it sends one level start per session and names
  // every later level load as an error.
  Strings Errors() const {
    // Lists the errors first and the exceptions after them, so the order tells the kind and not
    // the time. Only the exact analytics message is left out; any other wording still counts.
    Strings errors;
    for (const std::string& e : log.Texts(engine::LogType::Error))
      if (e != "Can't send level start event, level already started.") errors.push_back(e);
    for (const std::string& e : log.Texts(engine::LogType::Exception)) errors.push_back(e);
    return errors;
  }

  // Declared before the driver, so it is already capturing when the driver is made and outlives
  // it.
  engine::LogCapture log;
  std::unique_ptr<engine::Driver> driver;
  fs::path dataDir;
};

using HallPurchase = testing_support::StorePurchase;
const std::vector<HallPurchase>& HALL_ORDER = testing_support::LevelTwoPurchases();

TEST_F(LevelTwoTest, LoadsWithoutErrorsAndOffersItsSpotsInOrderUpToTheLevelsCompletion) {
  Launch();
  // Drops what the start and level 1 logged, so the checks below judge the loading of level 2
  // alone.
  log.Clear();
  // Completing and loading are separate calls: the first raises the count of completed levels, the
  // second changes the scene. Other tests here load the next level without completing the current
  // one.
  WorldGraphManager::TryCompleteLevel();
  WorldGraphManager::TryLoadNextLevel();
  WaitFor("Level_02");
  EXPECT_EQ(Errors(), Strings{});
  EXPECT_TRUE(log.Texts(engine::LogType::Warning).empty()) << log.Texts(engine::LogType::Warning).front();
  std::vector<OpenableContent*> contents = Listed<OpenableContent>();
  ASSERT_EQ(contents.size(), HALL_ORDER.size());
  for (OpenableContent* content : contents) EXPECT_FALSE(content->IsOpened()) << content->GetGameObject()->Name();
  // Taken after level 1 was completed, so the rise of one at the end can only come from level 2.
  const int completed = CompletedLevels();
  int previousPrice = 0;
  for (const HallPurchase& purchase : HALL_ORDER) {
    SCOPED_TRACE(purchase.spot);
    ASSERT_EQ(Shown(), Strings{purchase.spot});
    EXPECT_EQ(Content(purchase.spot)->ProgressGoal(), purchase.price);
    // Prices must rise strictly, so two equal neighbours fail as well. The first is compared with
    // 0.
    EXPECT_GT(purchase.price, &purchase == &HALL_ORDER.front() ? 0 : previousPrice);
    previousPrice = purchase.price;
    // Matches by prefix so that any content whose name begins with "Staircase" gets the check
    // before and after its purchase.
    const bool stairs = purchase.spot.rfind("Staircase", 0) == 0;
    if (stairs) {
      EXPECT_FALSE(Stairs(purchase.spot)->IsUsable());
    }
    Buy(purchase.spot);
    if (stairs) {
      EXPECT_TRUE(Stairs(purchase.spot)->IsUsable());
    }
    for (int i = 0; i < 5; ++i) driver->Step();
  }
  EXPECT_EQ(Shown(), Strings{});
  // The last purchase completes the level; the world graph's chain ends here.
  for (int i = 0; i < 60; ++i) driver->Step(0.05f);
  // Exactly one more after three simulated seconds: the level must be completed, and not counted a
  // second time while the frames run on.
  EXPECT_EQ(CompletedLevels(), completed + 1);
  EXPECT_EQ(Level(), "Level_02");
  EXPECT_EQ(Errors(), Strings{});
}

TEST_F(LevelTwoTest, TheHudNamesTheLevelInPlayCountingFromOne) {
  Launch();
  EXPECT_EQ(LevelLabel(), "Level 1");
  WorldGraphManager::TryCompleteLevel();
  for (int i = 0; i < 5; ++i) driver->Step();
  // Completing alone must not move the number, although the count of completed levels has changed
  // by then.
  EXPECT_EQ(LevelLabel(), "Level 1") << "the number changes when the next level has loaded";
  WorldGraphManager::TryLoadNextLevel();
  WaitFor("Level_02");
  EXPECT_EQ(LevelLabel(), "Level 2");
}

// Goods are put on the press's input by hand, so the test covers the conversion and not the
// carrying.
TEST_F(LevelTwoTest, TheCheesePressOnTheTopFloorTurnsMilkIntoCheese) {
  Launch();
  WorldGraphManager::TryLoadNextLevel();
  WaitFor("Level_02");
  for (const HallPurchase& purchase : HALL_ORDER)
    if (purchase.spot != "Complete the Market Hall") Buy(purchase.spot);
  Add("Cheese Press Input", "Milk", 2);
  // Fifteen simulated seconds, enough for both pieces to go through. The press works one for one:
  // two milk in, two cheese out, nothing left on the input.
  for (int i = 0; i < 150; ++i) driver->Step(0.1f);
  EXPECT_EQ(Stockpile("Cheese Press Input")->ContainsCount(), 0);
  EXPECT_EQ(Stockpile("Cheese Press Output")->ContainsCount(), 2);
}

TEST_F(LevelTwoTest, GoingBackToLevelOneFindsItAsItWasLeftAndLevelTwoKeepsItsOwnProgress) {
  Launch();
  // Level 1 played part of the way: the guided start's apples, three purchases, goods about.
  Add("Apple Shelf", "Apple", 1);
  // Three purchases and some goods give level 1 a state that differs from a fresh level in both
  // kinds of fact the snapshot holds.
  for (const char* name : {"Milk Shelf", "Juice Press", "Juice Shelf"}) Buy(name);
  Add("Milk Shelf", "Milk", 4);
  Add("Juice Shelf", "Juice", 3);
  // Half a second to settle, so that the snapshot is not taken in the middle of a change and then
  // compared with a settled level.
  for (int i = 0; i < 10; ++i) driver->Step(0.05f);
  const std::map<std::string, int> levelOne = Snapshot();
  const Strings levelOneSpots = Shown();
  WorldGraphManager::TryLoadNextLevel();
  WaitFor("Level_02");
  // Level 2 starts from its own defaults, not from level 1's records.
  EXPECT_EQ(Content("Milk Shelf")->IsOpened(), false);
  // Both levels have a stockpile of this name, and level 1's holds three juices. Any of them
  // showing up here would mean that the levels share a record.
  EXPECT_EQ(Stockpile("Juice Shelf")->ContainsCount(), 0);
  // Two purchases against level 1's three, and two milk against four, so mixing up the two records
  // in either direction makes a snapshot differ.
  for (const char* name : {"Milk Shelf", "Juice Press"}) Buy(name);
  Add("Milk Shelf", "Milk", 2);
  for (int i = 0; i < 10; ++i) driver->Step(0.05f);
  const std::map<std::string, int> levelTwo = Snapshot();
  ASSERT_EQ(Shown(), Strings{"Juice Shelf"});
  WorldGraphManager::TryLoadPreviousLevel();
  WaitFor("Level_01");
  // Level 1 was left without an explicit save, so this also asks that changing levels stores the
  // one being left.
  EXPECT_EQ(Snapshot(), levelOne);
  EXPECT_EQ(Shown(), levelOneSpots);
  // Goes forward once more, because the return to level 1 must not have overwritten what level 2
  // had stored.
  WorldGraphManager::TryLoadNextLevel();
  WaitFor("Level_02");
  EXPECT_EQ(Snapshot(), levelTwo);
  EXPECT_EQ(Shown(), Strings{"Juice Shelf"});
  EXPECT_EQ(Errors(), Strings{});
}

}  // namespace
