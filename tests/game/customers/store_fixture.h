// The game started from the repo's content with level 1 loaded, and shelves, desks and money
// piles authored in the test the way the level authors its own, for the customers' tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/fields_json.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/template.h"
#include "engine/transform.h"
#include "game/customers/cash_desk.h"
#include "game/customers/cashed_amount_container.h"
#include "game/customers/customer.h"
#include "game/customers/customer_navigation_map.h"
#include "game/customers/customer_taker.h"
#include "game/customers/customers_controller.h"
#include "game/characters/ai_movement.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/world_item.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "scene_management/world_graph_manager.h"
#include "tests/testing/repo_content.h"

namespace customers_test {

namespace fs = std::filesystem;
using namespace Game::Scripts::Runtime::Customers;
using Game::Scripts::Runtime::InventorySystem::GridStockpile;
using Game::Scripts::Runtime::InventorySystem::Stockpile;
using Game::Scripts::Runtime::InventorySystem::WorldItem;
using Game::Scripts::Runtime::InventorySystem::WorldItemTypeProperty;
using engine::Json;
using engine::Vector3;

using testing_support::RepoContent;

// Names an object by its authored id. The two-argument form below adds a component type, for
// fields that want one component of that object: a putter's stockpile takes Ref(id,
// "GridStockpile"), while a root or slots parent takes plain Ref(id).
inline Json Ref(const std::string& id) { return {{"object", id}}; }
inline Json Ref(const std::string& id, const std::string& component) { return {{"object", id}, {"component", component}}; }
inline Json Asset(const std::string& id) { return {{"asset", id}}; }
inline Json V(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

class StoreTest : public ::testing::Test {
 protected:
  // The order matters: the driver is built first so that BeforeStart can add assets, and only then
  // does it start. The level's own customers are cleared once the level is loaded.
  void SetUp() override {
    std::random_device rd;
    // Two random draws in the name keep tests that run side by side in separate processes from
    // sharing a data folder.
    dataDir = fs::temp_directory_path() / ("shopfloor-customers-" + std::to_string(rd()) + std::to_string(rd()));
    driver = std::make_unique<engine::Driver>(engine::DriverOptions{RepoContent(), dataDir, "Start"});
    BeforeStart();
    driver->Start();
    ASSERT_TRUE(driver->StartupFailures().empty()) << driver->StartupFailures().front();
    using corvane::SceneManagement::Runtime::WorldGraphManager;
    // Both conditions are needed: no load still in progress, and a level present. The limit of 120
    // frames keeps a level that never loads from hanging the test.
    for (int i = 0; i < 120 && (WorldGraphManager::IsLoading() || !WorldGraphManager::Level.Loaded()); ++i) driver->Step();
    driver->Step();
    // The same asset that Shelf and Desk name in their JSON, so the authored fixtures and the
    // customers from Spawn work with one map.
    map = engine::AssetStore::Get<CustomerNavigationMap>("customers/level_01_navigation");
    ASSERT_NE(map, nullptr);
    if (!keepLevelCustomers) ClearLevelCustomers();
  }
  // Between loading the content and starting: where a fixture adds assets of its own.
  virtual void BeforeStart() {}
  // The level's own customers, shelves' customer sides and desks go, so a test authors its own;
  // the types the level's sources announced stay announced.
  void ClearLevelCustomers() {
    // Only these two roots go; the rest of the level, including what customers walk on, stays
    // loaded.
    for (engine::GameObject* root : engine::SceneLoader::FindLoaded("Level_01").RootObjects())
      if (root->Name() == "Customers" || root->Name() == "Customers Purchases") engine::GameObject::Destroy(root);
    // A frame runs between the destruction and the clearing, so anything the departing objects
    // still do to the map in that frame is wiped as well.
    Step();
    map->Clear();
  }
  // Gives null once ClearLevelCustomers has run, since that destroys the "Customers" root. Tests
  // that need the controller set keepLevelCustomers.
  static CustomersController* LevelController() {
    for (engine::GameObject* root : engine::SceneLoader::FindLoaded("Level_01").RootObjects())
      if (root->Name() == "Customers") return root->GetComponent<CustomersController>();
    return nullptr;
  }
  // The driver goes before its data folder, so nothing it runs is still using the files. The
  // error_code overload reports a failed removal through ec instead of throwing out of the
  // teardown.
  void TearDown() override {
    driver.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  void Step(float dt = 1.0f / 60.0f) { driver->Step(dt); }
  void Run(float seconds, float dt = 1.0f / 60.0f) {
    // The small tolerance stops rounding in the summed t from adding a frame at the end. A time
    // that is no multiple of dt is rounded up: Run(0.6f, 0.25f) steps at t = 0, 0.25 and 0.5,
    // which is 0.75 s.
    for (float t = 0; t < seconds - 1e-5f; t += dt) Step(dt);
  }
  template <class P>
  bool RunUntil(P&& done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the loop, so the effect of the last frame counts too. With seconds at 0 it
    // is tested exactly once.
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static engine::GameObject* Make(const Json& object) {
    // The store takes ownership of the template, and t is only a borrowed pointer to it. Each call
    // adds a new template, so fixtures don't overwrite each other's source.
    auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
    t->SetSource(object, "test.json");
    return t->Instantiate();
  }
  static WorldItemTypeProperty* Type(const std::string& name) {
    return engine::AssetStore::Get<WorldItemTypeProperty>("goods/LevelItems." + name);
  }
  // A shelf of 16 at x (fixture at z = 1) with its customer side: slots at z = 0.
  CustomerTaker* Shelf(const std::string& id, float x, const std::string& type, int slots = 2, float weight = 1,
                       float takeDelay = 0.5f, float y = 0) {
    Json slotObjects = Json::array();
    // Slots are 1 apart, starting half a unit left of the shelf. A shelf at x = 4 with two slots
    // has them at 3.5 and 4.5; a third would stand at 5.5, so the row is centred only for two.
    for (int i = 0; i < slots; ++i)
      slotObjects.push_back({{"name", "Slot " + std::to_string(i)}, {"position", V({-0.5f + 1.0f * i, 0, -1})}});
    // The grid of 4 x 2 x 2 cells gives the capacity of 16. The item filter names the goods type
    // for what the player puts in, while Stock adds straight to the stockpile and so must be given
    // the matching type by the caller.
    Json shelf = {
        {"id", id},
        {"name", id},
        {"position", V({x, y, 1})},
        {"components",
         {{{"type", "GridStockpile"}, {"fields", {{"_gridSize", {4, 2, 2}}, {"_root", Ref(id + "_items")}}}},
          {{"type", "ItemsContainer"},
           {"fields",
            {{"_playerInteract",
              {{"type", "ContainerPlayerPutter"},
               {"fields",
                {{"postInteractionDelay", {{"value", 0.1}}},
                 {"stockpile", Ref(id, "GridStockpile")},
                 {"itemFilter", {{"enabled", true}, {"value", {{"item", Asset("goods/LevelItems." + type)}}}}}}}}}}}},
          {{"type", "CustomerTaker"},
           {"fields",
            {{"_wishWeight", weight},
             {"_customerNavigationMap", Asset("customers/level_01_navigation")},
             {"_takeDelay", {{"mode", 1}, {"value", takeDelay}}},
             {"_slotsParent", Ref(id + "_slots")}}}}}},
        {"children", {{{"id", id + "_items"}, {"name", "Items"}, {"position", V({0, 1, -0.3f})}},
                      {{"id", id + "_slots"}, {"name", "Slots"}, {"children", slotObjects}}}}};
    return Make(shelf)->GetComponent<CustomerTaker>();
  }
  // A desk at x with its queue toward smaller x and its money pile of pileCapacity notes.
  CashDesk* Desk(const std::string& id, float x, float y = 0, int pileCapacity = 20, float queueOffset = 1.2f) {
    // Child positions are relative to the desk. Desk("d", 3) puts the queue point at (2.2, 0, 0),
    // the handing point at (3, 1, 0.5) and the pile at (4.4, 0, 1). The pile is a single column,
    // one note wide and pileCapacity high, and is its own item root.
    Json desk = {
        {"id", id},
        {"name", id},
        {"position", V({x, y, 1})},
        {"components",
         {{{"type", "CashDesk"},
           {"fields",
            {{"_customerNavigationMap", Asset("customers/level_01_navigation")},
             {"_itemsContainer", Ref(id + "_pile", "CashedAmountContainer")},
             {"_queuePoint", Ref(id + "_queue")},
             {"_queueOffset", queueOffset},
             {"_handingPoint", Ref(id + "_hand")},
             {"_handingPurchaseDelay", 0.5},
             {"_handingBoxPool", {{"_pool", Asset("customers/pool_handing_box")}}}}}}}},
        {"children",
         {{{"id", id + "_queue"}, {"name", "Queue"}, {"position", V({-0.8f, 0, -1})}, {"rotation", V({0, -90, 0})}},
          {{"id", id + "_hand"}, {"name", "Hand"}, {"position", V({0, 1, -0.5f})}},
          {{"id", id + "_pile"},
           {"name", "Pile"},
           {"position", V({1.4f, 0, 0})},
           {"components",
            {{{"type", "GridStockpile"}, {"fields", {{"_gridSize", {1, pileCapacity, 1}}, {"_root", Ref(id + "_pile")}}}},
             {{"type", "CashedAmountContainer"},
              {"fields",
               {{"_playerInteract",
                 {{"type", "ContainerPlayerTaker"},
                  {"fields", {{"postInteractionDelay", {{"value", 0.05}}}, {"stockpile", Ref(id + "_pile", "GridStockpile")}, {"isPickup", true}}}}},
                {"_createItem", Asset("goods/LevelItems.Banknote")},
                {"_stockpile", Ref(id + "_pile", "GridStockpile")}}}}}}}}}};
    return Make(desk)->GetComponent<CashDesk>();
  }
  static void Stock(CustomerTaker* taker, const std::string& type, int count) {
    // Nothing here checks for a full shelf, so keep count within the free cells of the 16.
    for (int i = 0; i < count; ++i) taker->ShelfStockpile()->AddItem(Type(type)->GetItem(), true);
  }
  // A customer from the level's pool at the door with a list of (shelf, count).
  Customer* Spawn(std::vector<std::pair<CustomerTaker*, int>> wants, const Vector3& at = {-13, 0, 0}) {
    auto* pool = engine::AssetStore::Get<corvane::Pooling::Runtime::UniversalPoolObject>("customers/pool_customer");
    Customer* customer = pool->Get<Customer>();
    auto* character = customer->GetGameObject()->GetComponent<Game::Scripts::Runtime::Character>();
    // Initialised by hand because the module lookup and Setup below follow in the same call, with
    // no frame in between.
    character->ForceInit();
    customer->GetGameObject()->GetTransform().SetPosition(at);
    Game::Scripts::Runtime::Characters::AiMovement* movement = nullptr;
    // The agent is moved along with the transform, so that both agree on where the customer stands
    // before Setup gives it somewhere to go.
    if (character->TryGetModule(movement) && movement->Agent()) movement->Agent()->Warp(at);
    ShoppingList list;
    for (auto [taker, count] : wants) list.AddTaker(taker, count);
    // Comes last, when the customer is initialised and in place. The list is moved in, so it must
    // be complete by now.
    customer->Setup(map, std::move(list));
    return customer;
  }

  // Must be set before SetUp reaches its last line, so in a derived fixture's constructor or in
  // BeforeStart; setting it in the test body is too late.
  bool keepLevelCustomers = false;
  fs::path dataDir;
  std::unique_ptr<engine::Driver> driver;
  CustomerNavigationMap* map = nullptr;
};

}  // namespace customers_test
