// The sources in a level run: the level's save pass starts them, a save and a relaunch bring
// them back, and broken authored data is reported by name while the rest plays.
#include <gtest/gtest.h>

#include "game/interactions/items_maker.h"
#include "game/interactions/start_items_pack.h"
#include "game/inventory/stockpile.h"
#include "game/saving/level_save_controller.h"
#include "tests/game/interactions/fixture_json.h"
#include "tests/game/saving/store_level_fixture.h"

namespace interactions_test {
namespace {

using Game::Scripts::Runtime::Interactions::ItemsMaker;
using Game::Scripts::Runtime::InventorySystem::Stockpile;
using Game::Scripts::Runtime::Saving::LevelSaveController;
using store_level_test::Texts;

// Names test/pools as the only pool container of these levels. Play passes it to Start together
// with the goods' texts.
const char* const POOLING = R"({"assets": [{"id": "Pooling", "type": "PoolingProjectSettings",
  "fields": {"_containers": [{"asset": "test/pools"}]}}]})";

// Level 1: the crate (a start pack of 10 on 8 cells) and a press (apples to milk in 3 s); the
// save lists the stockpiles first, then the pack and the maker. extraObjects and extraSaved
// add objects and save entries.
std::string Level(const std::string& extraObjects = "", const std::string& extraSaved = "") {
  // The pack's GUID, crate_pack, differs from that of the stockpile on the same object,
  // crate_stock. Each has a save record of its own.
  std::string crate = Fixture("crate", 0, 8,
                              Creatable("StartItemsPack", "crate", "test/Items.Milk", R"("_guid": "crate_pack", "count": 10)"));
  std::string press = R"({"id": "press", "name": "Press", "position": [5, 0, 1], "components": [
      {"type": "ItemsMaker", "fields": {"_guid": "press_maker", "_makingDuration": 3, "_moveOutPoint": {"object": "intake"},
        "_inputContainers": [{"object": "apples", "component": "ItemsContainer"}],
        "_outputContainer": {"object": "made", "component": "CreatableItemsContainer"}}}],
      "children": [{"id": "intake", "name": "Intake", "position": [0, 1.5, 0]}, )" +
                      Fixture("apples", -1.5f, 6, Putter("apples", "test/Items.Apple")) + ", " +
                      Fixture("made", 1.5f, 6, Creatable("CreatableItemsContainer", "made", "test/Items.Milk")) + "]}";
  // Entries are single components, so the crate appears twice: once for its goods and once for
  // whether the pack was received.
  std::string saved = R"({"object": "crate", "component": "GridStockpile"}, {"object": "apples", "component": "GridStockpile"},
      {"object": "made", "component": "GridStockpile"}, {"object": "crate", "component": "StartItemsPack"},
      {"object": "press", "component": "ItemsMaker"})";
  // Extra entries go to the end of the list, and the last test relies on this to find its object
  // with back().
  if (!extraSaved.empty()) saved += ", " + extraSaved;
  return R"({"scene": {"name": "L1", "objects": [)" + crate + ", " + press + (extraObjects.empty() ? "" : ", " + extraObjects) +
         R"(, {"name": "Level Save", "components": [{"type": "LevelSaveController", "fields": {
      "_openableSave": {"asset": "level_save"}, "_worldItems": {"asset": "test/Items"}, "_savableObjects": [)" +
         saved + "]}}]}]}}";
}
const char* const LEVEL_2 = R"({"scene": {"name": "L2", "objects": []}})";

class LevelSourcesTest : public store_level_test::StoreLevelTest {
 protected:
  void Play(const std::string& level1) {
    Start(level1, LEVEL_2,
          Texts{{"goods.json", GOODS}, {"apple_item.json", APPLE_ITEM}, {"milk_item.json", MILK_ITEM},
                {"note_item.json", NOTE_ITEM}, {"panel.json", PANEL}, {"pooling.json", POOLING}});
  }
  // Returns the first entry with the GUID, or null. It asks the current controller each time,
  // because a relaunch builds the level anew and pointers taken before it no longer belong to it.
  static Game::Scripts::Runtime::Saving::ISavableObject* Saved(const std::string& guid) {
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (object->GetGUID() == guid) return object;
    return nullptr;
  }
  // The result is null both for an unknown id and for a savable that is no stockpile.
  static Stockpile* Stock(const std::string& id) { return dynamic_cast<Stockpile*>(Saved(id + "_stock")); }
  static ItemsMaker* Press() { return dynamic_cast<ItemsMaker*>(Saved("press_maker")); }
  // Every good of the level: on its stockpiles and inside a running cycle.
  static int Goods() {
    // A running cycle counts as one good, since the press takes one apple in and gives one milk
    // out. The total therefore stays the same from the start of a cycle to its end.
    return Stock("crate")->ContainsCount() + Stock("apples")->ContainsCount() + Stock("made")->ContainsCount() +
           (Press()->IsMakingProgress() ? 1 : 0);
  }
  void Run(float seconds) {
    // Time passes in steps of 0.05 s, so a run can last about one step longer than asked. The
    // checks keep 0.1 s away from the end of a cycle for that reason.
    for (float t = 0; t < seconds; t += 0.05f) driver->Step(0.05f);
  }
  // Puts fresh items straight onto the stockpile, with no player involved, and does not check
  // whether they fit.
  static void Add(Stockpile* stockpile, const char* member, int count) {
    auto* type = engine::AssetStore::Get<Game::Scripts::Runtime::InventorySystem::WorldItemTypeProperty>(member);
    for (int i = 0; i < count; ++i) stockpile->AddItem(type->GetItem(), true);
  }
};

TEST_F(LevelSourcesTest, AReceivedStartPackDoesNotFillAgainAfterARelaunch) {
  Play(Level());
  ASSERT_EQ(Stock("crate")->ContainsCount(), 8);
  for (int i = 0; i < 3; ++i) {
    Game::Scripts::Runtime::InventorySystem::WorldItem* item = nullptr;
    // Three of eight are taken and handed back to the pool, so five are left to save.
    ASSERT_TRUE(Stock("crate")->ExtractItem(item, nullptr));
    item->ReturnToPool();
  }
  SaveAll();
  Restart();
  // Five shows both halves of the load: the stockpile got its own goods back, and the pack added
  // nothing. A second fill would have brought it to eight again.
  EXPECT_EQ(Stock("crate")->ContainsCount(), 5);
}

TEST_F(LevelSourcesTest, AProducerSavedMidCycleStartsAFullCycleAndNoGoodIsLostOrMadeTwice) {
  Play(Level());
  Stockpile* apples = Stock("apples");
  // Fed after the level loaded it: it starts at once.
  Add(apples, "test/Items.Apple", 4);
  ASSERT_TRUE(Press()->IsMakingProgress());
  Run(1);
  const int before = Goods();
  // Eight milks in the crate, three apples on the tray and one in the cycle make twelve.
  EXPECT_EQ(before, 8 + 4);
  SaveAll();
  Restart();
  EXPECT_TRUE(Press()->IsMakingProgress());
  // Looked up anew, since the pointer apples belongs to the level before the relaunch. Still
  // three: the restored cycle takes no second apple.
  EXPECT_EQ(Stock("apples")->ContainsCount(), 3);
  EXPECT_EQ(Goods(), before);
  // A full cycle from the relaunch: nothing at 2.9 s, the item at 3 s.
  Run(2.9f);
  EXPECT_EQ(Stock("made")->ContainsCount(), 0);
  Run(0.2f);
  EXPECT_EQ(Stock("made")->ContainsCount(), 1);
  EXPECT_EQ(Goods(), before);
  // The three remaining apples finish at about 6, 9 and 12 s after the relaunch, and this run ends
  // at 13.1 s.
  Run(10);
  EXPECT_FALSE(Press()->IsMakingProgress());
  EXPECT_EQ(Stock("apples")->ContainsCount(), 0);
  EXPECT_EQ(Stock("made")->ContainsCount(), 4);
  // Eight milks in the crate and four made are again twelve, so each apple became exactly one
  // item.
  EXPECT_EQ(Goods(), before);
}

TEST_F(LevelSourcesTest, BrokenFixturesAreNamedAndTheRestOfTheLevelPlays) {
  // Three faults, each of its own kind: a shelf without a stockpile, a maker without inputs, and a
  // stockpile that repeats the crate's GUID.
  std::string broken = R"({"id": "lost", "name": "Lost Shelf", "components": [{"type": "ItemsContainer", "fields": {
      "_playerInteract": {"type": "ContainerPlayerPutter", "fields": {}}}}]},
    {"id": "idle", "name": "Idle Oven", "components": [{"type": "ItemsMaker", "fields": {"_guid": "idle_maker"}}]},
    {"id": "twin", "name": "Twin Crate", "components": [{"type": "GridStockpile", "fields": {"_guidField": "crate_stock",
      "_gridSize": [2, 1, 1]}}]})";
  // The twin comes last, behind the crate, so a search for crate_stock still finds the crate
  // first.
  std::string saved = R"({"object": "idle", "component": "ItemsMaker"}, {"object": "twin", "component": "GridStockpile"})";
  Play(Level(broken, saved));
  EXPECT_TRUE(log.Contains("ItemsContainer Lost Shelf: its player action has no stockpile; it never interacts."));
  EXPECT_TRUE(log.Contains("ItemsMaker Idle Oven: no input containers; it makes nothing."));
  EXPECT_TRUE(log.Contains("LevelSaveController: Twin Crate has the GUID crate_stock of crate; it starts from its default "
                           "and is not saved."));
  // The rest plays: the pack filled, the press works, and a relaunch brings the crate back once.
  EXPECT_EQ(Stock("crate")->ContainsCount(), 8);
  // One apple is enough to show that the working press still reacts next to the broken objects.
  Add(Stock("apples"), "test/Items.Apple", 1);
  EXPECT_TRUE(Press()->IsMakingProgress());
  SaveAll();
  Restart();
  EXPECT_EQ(Stock("crate")->ContainsCount(), 8);
  // The twin cannot be found by GUID, because Saved would return the crate, so it is taken from
  // the end of the list.
  auto* twin = dynamic_cast<Stockpile*>(LevelSaveController::Instance()->SavableObjects().back());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->GetGameObject()->Name(), "Twin Crate");
  // The twin stays empty after the relaunch: the record under the shared GUID went to the crate
  // alone.
  EXPECT_FALSE(twin->HasItems());
}

}  // namespace
}  // namespace interactions_test
