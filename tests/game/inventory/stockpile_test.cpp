// What every stockpile shares: the capacity override, and its record in the level's save,
// restored through the level's item types.
#include <gtest/gtest.h>

#include "game/inventory/grid_stockpile.h"
#include "game/inventory/pointed_stockpiles.h"
#include "game/saving/level_save_controller.h"
#include "game/saving/openable_content_save.h"
#include "game/saving/stockpile_save.h"
#include "saving/binary_serializer.h"
#include "tests/game/inventory/inventory_fixture.h"
#include "tests/game/saving/store_level_fixture.h"

namespace inventory_test {
namespace {

using corvane::Saving::Runtime::Array;
using corvane::Saving::Runtime::BinarySerializer;
using corvane::Saving::Runtime::Value;
using Game::Scripts::Runtime::Saving::CrossLevelSave;
using Game::Scripts::Runtime::Saving::LevelSaveController;

class StockpileTest : public InventoryTest {};

// The override lowers what IsFull reports, but AddItem goes by the free cells. With a cap of 3 the
// fourth item still goes in, since the default grid has more cells than that.
TEST_F(StockpileTest, TheOverrideCapsIsFullButNotAdding) {
  GameObject* o = GameObject::Create("shelf");
  auto* grid = o->AddComponent<GridStockpile>();
  int capacityChanges = 0;
  grid->onChangedCapacity.Add([&capacityChanges] { ++capacityChanges; });
  grid->TrySetOverrideCapacity(3);  // disabled: nothing happens
  EXPECT_EQ(capacityChanges, 0);
  EXPECT_FALSE(grid->OverrideCapacity().enabled);

  engine::FieldList<GridStockpile> fields;
  GridStockpile::DeclareFields(fields);
  struct Ctx : engine::LoadContext {
    engine::Object* Resolve(const engine::Json&) override { return nullptr; }
  } ctx;
  // The enabled flag comes from loaded fields here, as TrySetOverrideCapacity does nothing while
  // it is off. Loading raises no onChangedCapacity: the count below is 1, from the one later call.
  engine::LoadFields(fields.Infos(), grid, {{"_overrideCapacity", {{"enabled", true}, {"value", 20}}}}, ctx);
  for (int i = 0; i < 3; ++i) grid->AddItem(NewItem(apple), true);
  EXPECT_FALSE(grid->IsFull());  // an override above the capacity does not raise it
  grid->TrySetOverrideCapacity(3);
  EXPECT_EQ(capacityChanges, 1);
  EXPECT_TRUE(grid->IsFull());
  grid->AddItem(NewItem(apple), true);
  EXPECT_EQ(grid->ContainsCount(), 4);
  EXPECT_TRUE(grid->HasItems());
}

TEST_F(StockpileTest, FixingTheGuidGivesTheStockpileAFreshOne) {
  auto* grid = GameObject::Create("shelf")->AddComponent<GridStockpile>();
  EXPECT_EQ(grid->ReferenceGuidValidation(), grid);
  // Each call replaces the GUID, and the text is the usual 36 characters, 32 digits and 4 hyphens.
  // Saved records are keyed by this GUID, so a new one no longer matches a record saved under the
  // old one.
  grid->FixGuid();
  std::string first = grid->GetGUID();
  EXPECT_EQ(first.size(), 36u);
  grid->FixGuid();
  EXPECT_NE(grid->GetGUID(), first);
  EXPECT_FALSE(grid->GuidField().UsingUserDefinedId());
}

// The level's goods as content: pooled apples and milk, their item types and the level's item
// type model.
const char* const GOODS = R"({"assets": [
  {"id": "pools/apple", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem", "_elementTemplate": {"asset": "apple_item"}}},
  {"id": "pools/milk", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem", "_elementTemplate": {"asset": "milk_item"}}},
  {"id": "pools", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [{"asset": "pools/apple"}, {"asset": "pools/milk"}]}},
  {"id": "Pooling", "type": "PoolingProjectSettings", "fields": {"_containers": [{"asset": "pools"}]}},
  {"id": "types/apple", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "pools/apple"}}, "cost": 2}},
  {"id": "types/milk", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "pools/milk"}}, "cost": 3}},
  {"id": "LevelItems", "type": "DataModel", "fields": {"guid": "level-items",
    "members": [{"asset": "LevelItems.Apple"}, {"asset": "LevelItems.Milk"}]}},
  {"id": "LevelItems.Apple", "name": "Apple", "type": "WorldItemTypeProperty", "fields": {"guid": "apple", "value": {"asset": "types/apple"}}},
  {"id": "LevelItems.Milk", "name": "Milk", "type": "WorldItemTypeProperty", "fields": {"guid": "milk", "value": {"asset": "types/milk"}}}
]})";
// The id is the asset name that the pool in GOODS gives as its _elementTemplate, so the two have
// to stay the same.
const char* const APPLE_ITEM = R"({"template": {"id": "apple_item", "object": {"name": "Apple", "components": [{"type": "WorldItem"}]}}})";
const char* const MILK_ITEM = R"({"template": {"id": "milk_item", "object": {"name": "Milk", "components": [{"type": "WorldItem"}]}}})";

// A shelf of three cells, a shelf of sixteen capped at two, a shelf of four, and on an inactive
// object (content not bought yet) a default shelf and a tree of two points.
const char* const LEVEL = R"({"scene": {"name": "L1", "objects": [
  {"id": "shelf", "name": "Shelf", "position": [1, 0, 1], "components": [{"type": "GridStockpile", "fields": {
    "_guidField": "shelf", "_gridSize": [1, 1, 3]}}]},
  {"id": "capped", "name": "Capped", "components": [{"type": "GridStockpile", "fields": {
    "_guidField": "capped", "_overrideCapacity": {"enabled": true, "value": 2}}}]},
  {"id": "other", "name": "Other", "components": [{"type": "GridStockpile", "fields": {
    "_guidField": "other", "_gridSize": [1, 1, 4]}}]},
  {"id": "locked", "name": "Not bought yet", "active": false, "children": [
    {"id": "locked_shelf", "name": "Locked shelf", "components": [{"type": "GridStockpile", "fields": {"_guidField": "locked"}}]},
    {"id": "tree", "name": "Tree", "components": [{"type": "PointedStockpiles", "fields": {"_guidField": "tree",
      "_points": [{"object": "p1"}, {"object": "p2"}]}}],
     "children": [{"id": "p1", "name": "P1"}, {"id": "p2", "name": "P2", "position": [1, 0, 0]}]}]},
  {"name": "Level save", "components": [{"type": "LevelSaveController", "fields": {
    "_openableSave": {"asset": "level_save"}, "_worldItems": {"asset": "LevelItems"},
    "_savableObjects": [{"object": "shelf", "component": "GridStockpile"}, {"object": "capped", "component": "GridStockpile"},
                        {"object": "other", "component": "GridStockpile"},
                        {"object": "locked_shelf", "component": "GridStockpile"},
                        {"object": "tree", "component": "PointedStockpiles"}]}}]}]}})";

// Runs a whole level instead of single objects: StartStore loads LEVEL with the goods, and
// WriteLevel, when used, has to come before it so that the save file is there to be read.
class StockpileSaveTest : public store_level_test::StoreLevelTest {
 protected:
  void StartStore() {
    Start(LEVEL, scene_flow_test::SceneJson("L2"), {{"goods.json", GOODS}, {"apple.json", APPLE_ITEM}, {"milk.json", MILK_ITEM}});
  }
  // The index is the place in LEVEL's _savableObjects: 0 shelf, 1 capped, 2 other, 3 locked shelf,
  // 4 tree. The cast gives null for 4, which is no GridStockpile, and at throws past the end.
  static GridStockpile* Shelf(std::size_t index) {
    return dynamic_cast<GridStockpile*>(LevelSaveController::Instance()->SavableObjects().at(index));
  }
  static PointedStockpiles* Tree() {
    return dynamic_cast<PointedStockpiles*>(LevelSaveController::Instance()->SavableObjects().at(4));
  }
  static WorldItemTypeProperty* Type(const char* id) { return engine::AssetStore::Get<WorldItemTypeProperty>(id); }
  static std::vector<std::string> Ids(const Stockpile& s) {
    std::vector<std::string> ids;
    s.ExtractItemsIds(ids);
    return ids;
  }
  void WriteLevel(CrossLevelSave::Records records) {
    // The key has to be the one the started level looks up, or its records would not be found. The
    // value is the same dictionary, GUID to record, that saving a level makes.
    Array<CrossLevelSave::Entry> entries{{"Level_guid-l1", Value::Of(std::move(records))}};
    WriteSaveFile(BinarySerializer().Serialize(Value::Of(entries)));
  }
  // Builds a stockpile's record by hand, which lets a test put in GUIDs that no item type has.
  static Value Record(std::vector<std::string> guids) {
    Game::Scripts::Runtime::InventorySystem::StockpileSave save;
    save.itemsGuids = std::move(guids);
    return Value::Of(save);
  }
};

TEST_F(StockpileSaveTest, AFirstStartLeavesEveryStockpileEmpty) {
  StartStore();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Shelf(i)->HasItems());
  EXPECT_FALSE(Tree()->HasItems());
}

TEST_F(StockpileSaveTest, ARelaunchShowsTheSameItemsInTheSameCells) {
  StartStore();
  GridStockpile* shelf = Shelf(0);
  // The items take (0,0,0), (0,0,1) and (0,0,2). Extracting the apple from the middle moves the
  // second milk back to (0,0,1), and this compacted state is what the relaunch has to show. The
  // test does not wait for the flights to end: a cell is taken as soon as AddItem returns.
  for (const char* type : {"LevelItems.Milk", "LevelItems.Apple", "LevelItems.Milk"}) shelf->AddItem(Type(type)->GetItem(), false);
  WorldItem* gone = nullptr;
  ASSERT_TRUE(shelf->ExtractItem(gone, Type("LevelItems.Apple")->Value().Get()));
  gone->ReturnToPool();
  Shelf(2)->AddItem(Type("LevelItems.Apple")->GetItem(), true);
  SaveAll();
  Restart();
  // The shelf is looked up again because the restart builds the level anew; the old pointer
  // belongs to the level before it.
  shelf = Shelf(0);
  EXPECT_EQ(Ids(*shelf), (std::vector<std::string>{"milk", "milk"}));
  EXPECT_EQ(Ids(*Shelf(2)), (std::vector<std::string>{"apple"}));
  // Restored at once, in their cells, as pooled items.
  WorldItem* second = (*shelf)[{0, 0, 1}].component.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->IsFlying());
  EXPECT_EQ(second->GetGameObject()->Parent(), shelf->GetGameObject());
  ExpectNear(second->GetTransform().Position(), shelf->GetWorldPositionForItem({0, 0, 1}));
  EXPECT_NE(second->Pool(), nullptr);
}

TEST_F(StockpileSaveTest, LoadingStopsWhenFullAndSkipsUnknownTypesSilently) {
  CrossLevelSave::Records records;
  // The shelf has three cells. Apple goes in, cheese has no item type and uses no cell, milk and
  // apple follow, and the last milk is dropped because the shelf is full.
  records.Add("shelf", Record({"apple", "cheese", "milk", "apple", "milk"}));
  // The cap of 2 holds while loading, unlike in AddItem alone: the apple is left out although the
  // grid has sixteen cells.
  records.Add("capped", Record({"milk", "milk", "apple"}));
  // A record of another save type under a stockpile's GUID is refused with the warning checked at
  // the end, and the stockpile stays empty.
  Game::Scripts::Runtime::Interactions::Openable::OpenableContentSave wrong;
  records.Add("other", Value::Of(wrong));
  records.Add("locked", Record({"milk"}));
  records.Add("tree", Record({"apple", "apple", "apple"}));
  WriteLevel(std::move(records));
  StartStore();
  EXPECT_EQ(Ids(*Shelf(0)), (std::vector<std::string>{"apple", "milk", "apple"}));
  // Stockpiles of objects not active yet are restored too, and keep their items when shown.
  EXPECT_EQ(Ids(*Shelf(3)), (std::vector<std::string>{"milk"}));
  EXPECT_EQ(Ids(*Tree()), (std::vector<std::string>{"apple", "apple"}));
  // The tree's parent also holds the locked shelf, so this activates both, and the restored items
  // must still be there afterwards.
  Tree()->GetGameObject()->Parent()->SetActive(true);
  EXPECT_EQ(Ids(*Shelf(3)), (std::vector<std::string>{"milk"}));
  EXPECT_EQ(Tree()->ItemAt(1)->GetGameObject()->Parent()->Name(), "P2");
  EXPECT_EQ(Ids(*Shelf(1)), (std::vector<std::string>{"milk", "milk"}));
  EXPECT_FALSE(Shelf(2)->HasItems());
  // This is the one warning: the unknown GUID and the items past the capacity are dropped without
  // a message.
  EXPECT_EQ(log.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"LevelSaveController: the record under other is a "
                                      "Game.Scripts.Runtime.Interactions.Openable.OpenableContentSave, which that object does "
                                      "not read; it starts from its default."}));
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace inventory_test
