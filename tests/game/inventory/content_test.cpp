// The store's goods as authored: the game started from the repo's content, its first level's
// stockpiles and item types, and a relaunch that brings back what lay on a shelf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/render/mesh_renderer.h"
#include "game/inventory/currency_container.h"
#include "game/inventory/currency_pickup_item.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/pointed_stockpiles.h"
#include "game/saving/level_save_controller.h"
#include "saving/save_system.h"
#include "scene_management/world_graph_manager.h"
#include "tests/game/inventory/inventory_fixture.h"
#include "tests/game/saving/repo_level_fixture.h"

namespace inventory_test {
namespace {

namespace fs = std::filesystem;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Game::Scripts::Runtime::Saving::LevelSaveController;

const char* const APPLE_SHELF = "2011cceb-e6e7-4299-bb85-3a35bdc0f32a";
const char* const APPLE = "5f3fc0fe-d45f-4b68-bbae-d7e87924f660";

class GoodsContentTest : public testing_support::RepoLevelTest {
 protected:
  static Stockpile* ByGuid(const std::string& guid) {
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (object->GetGUID() == guid) return dynamic_cast<Stockpile*>(object);
    return nullptr;
  }

};

TEST_F(GoodsContentTest, TheFirstLevelListsItsStockpilesAndItemTypes) {
  Launch();
  LevelSaveController* controller = LevelSaveController::Instance();
  auto objects = controller->SavableObjects();
  std::set<std::string> guids;
  int stockpiles = 0;
  for (auto* object : objects) {
    guids.insert(object->GetGUID());
    auto* stockpile = dynamic_cast<Stockpile*>(object);
    if (!stockpile) continue;
    ++stockpiles;
    // A fresh level starts with no goods: the sources grow theirs.
    EXPECT_EQ(stockpile->ContainsCount(), 0) << stockpile->GetGameObject()->Name();
  }
  // The thirteen of the plan and the player's carried stack.
  EXPECT_EQ(stockpiles, 14);
  EXPECT_EQ(guids.size(), objects.size());
  EXPECT_EQ(ByGuid(APPLE_SHELF)->GetGameObject()->Name(), "Apple Shelf");
  EXPECT_NEAR(ByGuid(APPLE_SHELF)->GetTransform().Position().x, -6.0f, 1e-5f);

  // Six goods (cheese for level 2) and the banknote (so money piles restore their notes), each
  // from its own pool, priced as the store's design says, each drawn with its own colour.
  std::map<std::string, int> costs;
  std::set<const engine::Material*> looks;
  for (const auto& member : controller->WorldWorldItems()->Members()) {
    auto* type = dynamic_cast<WorldItemTypeProperty*>(member.Get());
    ASSERT_NE(type, nullptr);
    costs[type->Name()] = type->Value()->cost;
    WorldItem* item = type->GetItem();
    EXPECT_EQ(item->ItemType(), type);
    auto* body = item->GetGameObject()->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr) << type->Name();
    looks.insert(body->SharedMaterial());
    item->ReturnToPool();
  }
  EXPECT_EQ(costs, (std::map<std::string, int>{{"Apple", 2}, {"Banknote", 0}, {"Bread", 8}, {"Cheese", 12}, {"Flour", 0}, {"Juice", 5}, {"Milk", 3}}));
  EXPECT_EQ(looks.size(), 7u);

  auto* money = engine::AssetStore::Get<CurrencyContainer>("goods/money");
  ASSERT_NE(money, nullptr);
  WorldItem* note = money->worldItem.Get();
  ASSERT_NE(note->GetComponent<CurrencyPickupItem>(), nullptr);
  note->GetComponent<CurrencyPickupItem>()->TakeReward();
  EXPECT_EQ(money->currency.Value(), 1);
}

TEST_F(GoodsContentTest, ShelvesComeBackAfterARelaunch) {
  Launch();
  auto* apple = engine::AssetStore::Get<WorldItemTypeProperty>("goods/LevelItems.Apple");
  ASSERT_EQ(apple->GUID(), APPLE);
  Stockpile* shelf = ByGuid(APPLE_SHELF);
  for (int i = 0; i < 3; ++i) shelf->AddItem(apple->GetItem(), false);
  driver->Steps(60);
  engine::AssetStore::Get<corvane::Saving::Runtime::SaveSystem>("saving/save_system")->SaveAll();
  Launch();
  shelf = ByGuid(APPLE_SHELF);
  std::vector<std::string> ids;
  shelf->ExtractItemsIds(ids);
  EXPECT_EQ(ids, (std::vector<std::string>{APPLE, APPLE, APPLE}));
  auto* grid = dynamic_cast<GridStockpile*>(shelf);
  ASSERT_NE(grid, nullptr);
  ExpectNear(grid->GetLocalPositionForItem({0, 0, 1}), (*grid)[Vector3Int(0, 0, 1)].component->GetTransform().LocalPosition());
}

}  // namespace
}  // namespace inventory_test
