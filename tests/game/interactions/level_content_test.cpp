// Level 1's fixtures as authored: the game started from the repo's content, its sources
// working, and a relaunch in the middle of a press cycle that keeps every good.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/scene.h"
#include "game/interactions/garbage_can.h"
#include "game/interactions/items_container.h"
#include "game/interactions/items_maker.h"
#include "game/interactions/openable/openable_content.h"
#include "game/interactions/openable/openable_level_completion.h"
#include "game/interactions/restorable_items.h"
#include "game/interactions/start_items_pack.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "saving/save_system.h"
#include "scene_management/world_graph_manager.h"
#include "tests/game/saving/repo_level_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace inv = Game::Scripts::Runtime::InventorySystem;
using namespace Game::Scripts::Runtime::Interactions;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Game::Scripts::Runtime::Saving::LevelSaveController;

const char* const PRESS_INPUT = "0c623721-77c1-48f6-ba3f-290b1ca2af12";
const char* const PRESS_OUTPUT = "27b090a8-abd3-47e5-a0b8-5a78d642f023";
const char* const APPLE_TREE = "fd52e244-1d03-427f-aa77-7bf5f4ed2e3c";
const char* const MILK_CRATE = "4a9f0113-4c36-4f93-ae4e-d34f8c8a66e6";
const char* const JUICE_PRESS = "b3c1f0e2-7a64-4f1b-8d2e-5c9a0f1e3b77";

class LevelContentTest : public testing_support::RepoLevelTest {
 protected:
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) driver->Step(0.05f);
  }
  static Game::Scripts::Runtime::Saving::ISavableObject* Saved(const std::string& guid) {
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (object->GetGUID() == guid) return object;
    return nullptr;
  }
  static inv::Stockpile* Stock(const char* guid) { return dynamic_cast<inv::Stockpile*>(Saved(guid)); }
  template <class T>
  static T* On(const char* stockpileGuid) {
    return Stock(stockpileGuid)->GetGameObject()->GetComponent<T>();
  }
  static ItemsMaker* Press() { return dynamic_cast<ItemsMaker*>(Saved(JUICE_PRESS)); }
  // Every good of the level: on its stockpiles (the carried stack among them) and inside the
  // makers' running cycles.
  static int Goods() {
    int goods = 0;
    for (auto* object : LevelSaveController::Instance()->SavableObjects()) {
      if (auto* stockpile = dynamic_cast<inv::Stockpile*>(object)) goods += stockpile->ContainsCount();
      if (auto* maker = dynamic_cast<ItemsMaker*>(object)) goods += maker->IsMakingProgress() ? 1 : 0;
    }
    return goods;
  }
  static void Add(inv::Stockpile* stockpile, const char* member, int count) {
    auto* type = engine::AssetStore::Get<inv::WorldItemTypeProperty>(member);
    for (int i = 0; i < count; ++i) stockpile->AddItem(type->GetItem(), true);
  }
  // Opens every purchasable content of the level but the last one, which would end the level.
  static void BuyTheStore() {
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (auto* content = dynamic_cast<Openable::OpenableContent*>(object))
        if (!content->GetGameObject()->GetComponentInChildren<Openable::OpenableLevelCompletion>(true))
          (void)content->AddToOpenProgress(content->ProgressGoal());
  }
  static engine::GameObject* Root(const std::string& name) {
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      if (root->Name() == name) return root;
    return nullptr;
  }

};

TEST_F(LevelContentTest, TheFixturesOfTheFirstLevelWork) {
  Launch();
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty()) << log.Texts(engine::LogType::Error).front();
  BuyTheStore();
  // Every fixture that holds goods interacts and shows its capacity once bought.
  engine::GameObject* store = Root("Store Goods");
  ASSERT_NE(store, nullptr);
  int containers = 0;
  for (const auto& fixture : store->Children()) {
    auto* container = fixture->GetComponent<ItemsContainer>();
    if (!container) continue;
    ++containers;
    EXPECT_TRUE(container->IsCapacityShown()) << fixture->Name();
  }
  EXPECT_EQ(containers, 11);
  EXPECT_NE(store->FindChild("Garbage Can")->GetComponent<GarbageCan>(), nullptr);
  // The tree regrows an apple every 1.5 s up to 6, the crate a milk every 2.5 s up to 10.
  EXPECT_TRUE(On<RestorableItems>(APPLE_TREE)->IsRestoring());
  EXPECT_TRUE(On<RestorableItems>(MILK_CRATE)->IsRestoring());
  Run(9.5f);
  EXPECT_EQ(Stock(APPLE_TREE)->ContainsCount(), 6);
  EXPECT_FALSE(On<RestorableItems>(APPLE_TREE)->IsRestoring());
  EXPECT_EQ(Stock(MILK_CRATE)->ContainsCount(), 3);
  EXPECT_TRUE(On<RestorableItems>(MILK_CRATE)->IsRestoring());
  // Apples on the press's input tray become juice on its output tray, one per 2.5 s.
  Add(Stock(PRESS_INPUT), "goods/LevelItems.Apple", 2);
  EXPECT_TRUE(Press()->IsMakingProgress());
  Run(5.2f);
  std::vector<std::string> made;
  Stock(PRESS_OUTPUT)->ExtractItemsIds(made);
  EXPECT_EQ(made, std::vector<std::string>(2, engine::AssetStore::Get<inv::WorldItemTypeProperty>("goods/LevelItems.Juice")->GUID()));
}

TEST_F(LevelContentTest, ARelaunchInTheMiddleOfAPressCycleKeepsEveryGood) {
  Launch();
  BuyTheStore();
  Run(26);  // the tree, the crate and the flour sacks are full: from here on no good is created
  Add(Stock(PRESS_INPUT), "goods/LevelItems.Apple", 3);
  Run(1.5f);
  ASSERT_TRUE(Press()->IsMakingProgress());
  const int before = Goods();
  EXPECT_EQ(before, 10 + 6 + 6 + 3);
  engine::AssetStore::Get<corvane::Saving::Runtime::SaveSystem>("saving/save_system")->SaveAll();
  Launch();
  EXPECT_TRUE(Press()->IsMakingProgress());
  EXPECT_EQ(Stock(PRESS_INPUT)->ContainsCount(), 2);
  EXPECT_EQ(Goods(), before);
  // The cycle starts again in full at the relaunch.
  Run(2.4f);
  EXPECT_EQ(Stock(PRESS_OUTPUT)->ContainsCount(), 0);
  Run(0.2f);
  EXPECT_EQ(Stock(PRESS_OUTPUT)->ContainsCount(), 1);
  Run(7);
  EXPECT_EQ(Stock(PRESS_OUTPUT)->ContainsCount(), 3);
  EXPECT_FALSE(Press()->IsMakingProgress());
  EXPECT_EQ(Goods(), before);
}

}  // namespace
