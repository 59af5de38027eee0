/*
 * Runs a small store's guided start with real stockpiles, steps, save controller and analytics,
 * all described in the JSON below. Goods moved on a stockpile complete a step, the branch moves on
 * to the next one, and the analytics manager turns the tutorial model's events into the list that
 * Sent returns. The arrow on the world canvas shows which step is current. For a restart the test
 * has to call SaveAll first, since the new run knows only what was saved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/platform/analytics.h"
#include "engine/scene_loader.h"
#include "engine/ui/text.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "game/saving/stockpile_tutorial_save.h"
#include "game/tutorial/sequence_branch.h"
#include "game/tutorial/stockpile_tutorial.h"
#include "game/ui/world_canvas/world_canvas_helper.h"
#include "saving/binder/codec.h"
#include "tests/game/saving/store_level_fixture.h"
#include "tests/scene_management/scene_flow_content.h"
#include "tests/testing/repo_content.h"

namespace {

using Game::Scripts::Runtime::InventorySystem::Stockpile;
using Game::Scripts::Runtime::InventorySystem::WorldItem;
using Game::Scripts::Runtime::InventorySystem::WorldItemTypeProperty;
using Game::Scripts::Runtime::Saving::LevelSaveController;
using Game::Scripts::Runtime::Sequencer::SequenceBranch;
using Game::Scripts::Runtime::Tutorial::StockpileTutorial;
using Strings = std::vector<std::string>;

using testing_support::RepoContent;

// The assets form a chain: the property LevelItems.Apple points to the type types/apple, which
// draws from pools/apple, which makes copies of the template apple_item. Apple follows that chain,
// so changing an id here means changing each reference to it.
const char* const GOODS = R"({"assets": [
  {"id": "pools/apple", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem", "_elementTemplate": {"asset": "apple_item"}}},
  {"id": "pools", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [{"asset": "pools/apple"}]}},
  {"id": "Pooling", "type": "PoolingProjectSettings", "fields": {"_containers": [{"asset": "pools"}]}},
  {"id": "types/apple", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "pools/apple"}}, "cost": 2}},
  {"id": "LevelItems", "type": "DataModel", "fields": {"guid": "level-items", "members": [{"asset": "LevelItems.Apple"}]}},
  {"id": "LevelItems.Apple", "name": "Apple", "type": "WorldItemTypeProperty", "fields": {"guid": "apple", "value": {"asset": "types/apple"}}}
]})";
// The id is the one the pool's _elementTemplate asks for.
const char* const APPLE_ITEM = R"({"template": {"id": "apple_item", "object": {"name": "Apple", "components": [{"type": "WorldItem"}]}}})";
// The arrow component finds its text by the id arrow_text within the template, and ArrowText reads
// that same text back.
const char* const ARROW = R"({"template": {"id": "arrow", "object": {"name": "Arrow", "components": [
  {"type": "RectTransform"}, {"type": "TutorialArrow", "fields": {"_text": {"object": "arrow_text", "component": "Text"}}}],
  "children": [{"id": "arrow_text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}}})";

// The guided start of a store: pick apples at the tree (two on it), then stock the shelf, with
// analytics listening to the tutorial model.
const char* const LEVEL = R"({"scene": {"name": "L1", "objects": [
  {"name": "World Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"renderMode": 2}},
    {"type": "WorldCanvasHelper"}]},
  {"id": "tree", "name": "Tree", "components": [
    {"type": "GridStockpile", "fields": {"_guidField": "tree", "_gridSize": [1, 1, 2]}},
    {"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerTaker", "fields": {
      "stockpile": {"object": "tree", "component": "GridStockpile"}}}}}]},
  {"id": "shelf", "name": "Shelf", "components": [
    {"type": "GridStockpile", "fields": {"_guidField": "shelf", "_gridSize": [1, 1, 4]}},
    {"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerPutter", "fields": {
      "stockpile": {"object": "shelf", "component": "GridStockpile"}}}}}]},
  {"id": "pick", "name": "Pick apples", "components": [{"type": "StockpileTutorial", "fields": {
    "_guid": "pick", "_tutorialType": 0, "_itemsContainer": {"object": "tree", "component": "ItemsContainer"},
    "_tutorialInterface": {"model": {"asset": "TutorialModel"}, "TutorialStart": {"asset": "TutorialModel.TutorialStart"},
                           "TutorialComplete": {"asset": "TutorialModel.TutorialComplete"}},
    "_tutorialUiTemplate": {"asset": "arrow"}, "_tutorialText": "Pick apples"}}]},
  {"id": "put", "name": "Stock the shelf", "components": [{"type": "StockpileTutorial", "fields": {
    "_guid": "put", "_tutorialType": 1, "_itemsContainer": {"object": "shelf", "component": "ItemsContainer"},
    "_tutorialInterface": {"model": {"asset": "TutorialModel"}, "TutorialStart": {"asset": "TutorialModel.TutorialStart"},
                           "TutorialComplete": {"asset": "TutorialModel.TutorialComplete"}},
    "_tutorialUiTemplate": {"asset": "arrow"}, "_tutorialText": "Stock the shelf"}}]},
  {"id": "tutorial", "name": "Tutorial", "components": [{"type": "TutorialSequenceBranch", "fields": {
    "_sequenceObjects": [{"object": "pick", "component": "StockpileTutorial"}, {"object": "put", "component": "StockpileTutorial"}]}}]},
  {"name": "Integrations", "components": [{"type": "IntegrationManager"}], "children": [
    {"name": "Analytics", "components": [{"type": "AnalyticsManager", "fields": {
      "_tutorialInterface": {"model": {"asset": "TutorialModel"}, "TutorialStart": {"asset": "TutorialModel.TutorialStart"},
                             "TutorialComplete": {"asset": "TutorialModel.TutorialComplete"}}}}]}]},
  {"name": "Level save", "components": [{"type": "LevelSaveController", "fields": {
    "_openableSave": {"asset": "level_save"}, "_worldItems": {"asset": "LevelItems"},
    "_savableObjects": [{"object": "tree", "component": "GridStockpile"}, {"object": "shelf", "component": "GridStockpile"},
                        {"object": "pick", "component": "StockpileTutorial"}, {"object": "put", "component": "StockpileTutorial"}],
    "_sequences": [{"object": "tutorial", "component": "TutorialSequenceBranch"}]}}]}]}})";

// Helpers find root objects of the scene L1 by name at each call, so they stay usable after
// Restart, when the objects of the former run are gone.
class StockpileTutorialTest : public store_level_test::StoreLevelTest {
 protected:
  void StartStore() {
    // The analytics client is ready before the level's first frame, as in the game.
    onContentLoaded = [] { engine::Analytics::Initialize(); };
    store_level_test::Texts extra{{"goods.json", GOODS}, {"apple.json", APPLE_ITEM}, {"arrow.json", ARROW}};
    // The tutorial and scene manager models come from the repo itself, so the test follows the
    // real models while the goods, arrow and level are its own.
    for (const char* model : {"tutorial_model.json", "scene_manager_model.json"})
      extra.emplace_back(model, ReadFile(RepoContent() / "models" / model));
    // The second level is a bare scene; these tests do not leave the first one.
    Start(LEVEL, scene_flow_test::SceneJson("L2"), extra);
  }
  // The analytics events of this run.
  static Strings Sent() {
    // Writes each event as its name followed by its parameters as JSON, if it has any, so one
    // string per event is enough to compare.
    Strings out;
    for (const engine::AnalyticsEvent& e : engine::Analytics::Events())
      out.push_back(e.name + (e.params.empty() ? "" : " " + e.params.dump()));
    return out;
  }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Searches root objects only and takes the first of that name. It gives nullptr when the object
  // is missing, and the tests then fail by using it, so the names have to match the scene above.
  template <class T>
  static T* Get(const std::string& name) {
    for (engine::GameObject* o : engine::SceneLoader::FindLoaded("L1").RootObjects())
      if (o->Name() == name) return o->GetComponent<T>();
    return nullptr;
  }
  static Stockpile* Tree() { return Get<Stockpile>("Tree"); }
  static Stockpile* Shelf() { return Get<Stockpile>("Shelf"); }
  static StockpileTutorial* Pick() { return Get<StockpileTutorial>("Pick apples"); }
  static StockpileTutorial* Put() { return Get<StockpileTutorial>("Stock the shelf"); }
  static SequenceBranch* Branch() { return Get<SequenceBranch>("Tutorial"); }
  // Each call asks the type for an item, so two apples take two calls.
  static WorldItem* Apple() { return engine::AssetStore::Get<WorldItemTypeProperty>("LevelItems.Apple")->GetItem(); }
  // Takes one item and returns it to its pool. An empty stockpile fails here, before the null item
  // could be used.
  static void TakeOne(Stockpile* stockpile) {
    WorldItem* item = nullptr;
    ASSERT_TRUE(stockpile->ExtractItem(item, nullptr));
    item->ReturnToPool();
  }
  // Reads the arrow through the canvas, so a step that still holds its arrow after it was unlinked
  // does not count. The pick step is asked first.
  static std::string ArrowText() {
    auto* canvas = Game::Scripts::Runtime::UI::WorldCanvasHelper::Instance();
    for (engine::GameObject* step : {Pick()->ActiveTutorialUi(), Put()->ActiveTutorialUi()})
      if (step && canvas->IsLinked(step)) return step->GetComponentInChildren<engine::ui::Text>(true)->GetText();
    return "(no arrow)";
  }
};

TEST_F(StockpileTutorialTest, APickStepIsDoneWhenTheLastItemIsTakenAndAPutStepAtTheFirstItemPut) {
  StartStore();
  // The first step was announced during the start, before the test did anything, so analytics must
  // be ready by then.
  EXPECT_EQ(Sent(), (Strings{R"(tutorial_step_started {"step":0})"}));
  EXPECT_EQ(ArrowText(), "Pick apples");
  // Two apples, so that taking the first leaves one behind and shows that the pick step waits for
  // an empty tree.
  Tree()->AddItem(Apple(), true);
  Tree()->AddItem(Apple(), true);
  TakeOne(Tree());
  EXPECT_FALSE(Pick()->IsCompletedSequence());
  TakeOne(Tree());
  EXPECT_TRUE(Pick()->IsCompletedSequence());
  EXPECT_EQ(ArrowText(), "Stock the shelf");
  // The first item is enough for a put step, although the shelf has room for four.
  Shelf()->AddItem(Apple(), false);
  EXPECT_TRUE(Put()->IsCompletedSequence());
  EXPECT_TRUE(Branch()->IsCompleted());
  EXPECT_EQ(ArrowText(), "(no arrow)");
  // The number comes with the start only; the completion events carry no parameters. The starts
  // are 0 and 1, the places of the steps in the branch.
  EXPECT_EQ(Sent(), (Strings{R"(tutorial_step_started {"step":0})", "tutorial_step_completed",
                             R"(tutorial_step_started {"step":1})", "tutorial_step_completed"}));
}

// Restarts twice: once between the two steps, once after both. Each run must take up the branch
// where the save left it.
TEST_F(StockpileTutorialTest, ADoneStepIsSkippedAfterARestartWithoutBeingAnnouncedAgain) {
  StartStore();
  Tree()->AddItem(Apple(), true);
  TakeOne(Tree());
  ASSERT_TRUE(Pick()->IsCompletedSequence());
  // Saved with the pick step done and the put step open, so the restart has one step to skip and
  // one to show.
  SaveAll();
  Restart();
  EXPECT_TRUE(Pick()->IsCompletedSequence());
  EXPECT_FALSE(Put()->IsCompletedSequence());
  EXPECT_EQ(ArrowText(), "Stock the shelf");
  Shelf()->AddItem(Apple(), false);
  // This run announced only the step it showed, with its place in the branch.
  EXPECT_EQ(Sent(), (Strings{R"(tutorial_step_started {"step":1})", "tutorial_step_completed"}));
  // Completed in this run first; the second save then holds both steps as done.
  EXPECT_TRUE(Branch()->IsCompleted());
  SaveAll();
  Restart();
  EXPECT_TRUE(Branch()->IsCompleted());
  EXPECT_EQ(ArrowText(), "(no arrow)");
  // With nothing left to show, the last run sends no event at all, not even a completion for the
  // steps it skipped.
  EXPECT_EQ(Sent(), Strings{});
}

// A step accepts a record of its own save type and refuses another by returning false, without
// throwing.
TEST_F(StockpileTutorialTest, ARecordOfAnotherTypeStartsTheStepFromScratch) {
  StartStore();
  Game::Scripts::Runtime::Tutorial::StockpileTutorialSave done;
  done.isCompleted = true;
  EXPECT_TRUE(Put()->TryLoad(corvane::Saving::Runtime::Value::Of(done)));
  // The refused record must leave the step open, and what it extracts for the next save has to say
  // so too. Otherwise one bad record would skip the step for good.
  EXPECT_FALSE(Pick()->TryLoad(corvane::Saving::Runtime::Value::Of(std::string("other"))));
  EXPECT_FALSE(Pick()->IsCompletedSequence());
  EXPECT_EQ(Pick()->ExtractSave().As<Game::Scripts::Runtime::Tutorial::StockpileTutorialSave>().isCompleted, false);
}

}  // namespace
