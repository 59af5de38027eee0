// The interactions' test store: the player (detector, run locker, a carried stack of a chosen
// capacity) on a floor, three goods with pools (apple, milk and a banknote pickup) in the item
// model "test/Items", a canvas that hands out capacity panels, and fixtures authored as JSON
// the way the level authors them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/template.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/common/world_canvas.h"
#include "game/interactions/item_maker_feedback.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/stockpile_capacity_view.h"
#include "game/inventory/world_item_type.h"
#include "pooling/pool_objects_container.h"
#include "tests/game/characters/player_fixture.h"

namespace interactions_test {

namespace inv = Game::Scripts::Runtime::InventorySystem;
namespace ch = Game::Scripts::Runtime::Characters;
using engine::GameObject;
using engine::Json;
using engine::Vector3;

inline const char* const GOODS = R"({"assets": [
  {"id": "test/pools", "type": "PoolObjectsContainer", "fields": {"_poolObjects": [
    {"asset": "test/pool_apple"}, {"asset": "test/pool_milk"}, {"asset": "test/pool_note"}]}},
  {"id": "test/pool_apple", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem",
    "_elementTemplate": {"asset": "test/apple_item"}, "_config": {"defaultCapacity": 4, "maxSize": 100}}},
  {"id": "test/pool_milk", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem",
    "_elementTemplate": {"asset": "test/milk_item"}, "_config": {"defaultCapacity": 4, "maxSize": 100}}},
  {"id": "test/pool_note", "type": "UniversalPoolObject", "fields": {"_serializedTargetType": "WorldItem",
    "_elementTemplate": {"asset": "test/note_item"}, "_config": {"defaultCapacity": 4, "maxSize": 100}}},
  {"id": "test/apple", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "test/pool_apple"}}, "cost": 2}},
  {"id": "test/milk", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "test/pool_milk"}}, "cost": 3}},
  {"id": "test/note", "type": "WorldItemType", "fields": {"pool": {"_pool": {"asset": "test/pool_note"}}, "isPickup": true}},
  {"id": "test/Items", "type": "DataModel", "fields": {"guid": "items", "members": [
    {"asset": "test/Items.Apple"}, {"asset": "test/Items.Milk"}, {"asset": "test/Items.Note"}]}},
  {"id": "test/Items.Apple", "type": "WorldItemTypeProperty", "name": "Apple", "fields": {"guid": "apple", "value": {"asset": "test/apple"}}},
  {"id": "test/Items.Milk", "type": "WorldItemTypeProperty", "name": "Milk", "fields": {"guid": "milk", "value": {"asset": "test/milk"}}},
  {"id": "test/Items.Note", "type": "WorldItemTypeProperty", "name": "Note", "fields": {"guid": "note", "value": {"asset": "test/note"}}}
]})";
inline const char* const APPLE_ITEM = R"({"template": {"id": "test/apple_item", "object": {"name": "Apple", "components": [{"type": "WorldItem"}]}}})";
inline const char* const MILK_ITEM = R"({"template": {"id": "test/milk_item", "object": {"name": "Milk", "components": [{"type": "WorldItem"}]}}})";
inline const char* const NOTE_ITEM = R"({"template": {"id": "test/note_item", "object": {"name": "Note", "components": [{"type": "WorldItem"}]}}})";
inline const char* const PANEL = R"({"template": {"id": "test/panel", "object": {"name": "Capacity Panel"}}})";

// Records the starts and stops of a working source.
class RecordingFeedback : public engine::Component, public Game::Scripts::Runtime::Interactions::IItemMakerFeedback {
 public:
  void StartFeedback() override { calls.push_back("start"); }
  void StopFeedback() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

// What a capacity panel was told.
class FakePanel : public engine::Component, public inv::IStockpileCapacityView {
 public:
  void SetStickpile(const engine::Sprite*, inv::Stockpile* s) override { stockpile = s; }
  inv::Stockpile* stockpile = nullptr;
};

// Hands out a fresh panel per link and takes it back.
class PanelCanvas : public Game::Scripts::Runtime::UI::IWorldCanvas {
 public:
  std::vector<GameObject*> shown;
  GameObject* GetAndLink(GameObject*, engine::Transform*) override {
    GameObject* panel = GameObject::Create("panel instance");
    panel->AddComponent<FakePanel>();
    shown.push_back(panel);
    return panel;
  }
  void ReturnToPool(GameObject* instance) override {
    std::erase(shown, instance);
    GameObject::Destroy(instance);
  }
};

class InteractionsTest : public player_testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    engine::AssetStore::LoadTexts({{"goods.json", GOODS},
                                   {"apple_item.json", APPLE_ITEM},
                                   {"milk_item.json", MILK_ITEM},
                                   {"note_item.json", NOTE_ITEM},
                                   {"panel.json", PANEL}});
    engine::AssetStore::Get<corvane::Pooling::Runtime::PoolObjectsContainer>("test/pools")->Init();
    apple = Type("Apple");
    milk = Type("Milk");
    note = Type("Note");
    Game::Scripts::Runtime::UI::IWorldCanvas::SetCurrent(&canvas);
    Floor("floor", {0, -0.5f, 0}, {60, 1, 4});
  }
  void TearDown() override {
    Game::Scripts::Runtime::UI::IWorldCanvas::SetCurrent(nullptr);
    PlayerTest::TearDown();
  }
  static inv::WorldItemTypeProperty* Type(const std::string& name) {
    return engine::AssetStore::Get<inv::WorldItemTypeProperty>("test/Items." + name);
  }

  // The player at x with a carried stack of capacity items.
  void MakeCarrier(float x = 0, int capacity = 8) {
    stackCapacity = capacity;
    MakePlayer({x, 0, 0});
  }
  void AddModules(GameObject* o) override {
    GameObject* stack = GameObject::Create("stack", o);
    stack->GetTransform().SetLocalPosition({0, 1, 0.4f});
    carried = stack->AddComponent<inv::GridStockpile>();
    carried->Configure(inv::GridFillOrder::XYZ, {1, stackCapacity, 1}, {0.3f, 0.2f, 0.3f}, stack);
    inventory = o->AddComponent<ch::InventoryModule>();
    inventory->Setup(carried, stack);
  }
  // Puts count items of type on the player's stack at once.
  void Carry(inv::WorldItemTypeProperty* type, int count) {
    for (int i = 0; i < count; ++i) carried->AddItem(type->GetItem(), true);
  }
  int CountOf(inv::Stockpile* stockpile, inv::WorldItemTypeProperty* type) const {
    std::vector<std::string> ids;
    stockpile->ExtractItemsIds(ids);
    return static_cast<int>(std::count(ids.begin(), ids.end(), type->GUID()));
  }

  // A copy of an authored object (references by "object" id resolve inside it).
  GameObject* Place(const std::string& objectJson) {
    auto* t = engine::AssetStore::Add(std::make_unique<engine::Template>());
    t->SetSource(Json::parse(objectJson), "fixture.json");
    return t->Instantiate();
  }
  // The JSON of a fixture at x: a grid stockpile of capacity cells in a row, a trigger zone over
  // the walking plane and the given components after the stockpile.
  static std::string Fixture(const std::string& id, float x, int capacity, const std::string& components) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 1], "components": [
      {"type": "GridStockpile", "fields": {"_guidField": ")" + id + R"(_stock", "_root": {"object": ")" + id +
           R"(_items"}, "_gridSize": [)" + std::to_string(capacity) + R"(, 1, 1], "_cellSize": [0.3, 0.3, 0.3]}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, -1], "size": [1.6, 2, 2]}})" +
           (components.empty() ? "" : ", " + components) + R"(],
      "children": [{"id": ")" + id + R"(_items", "name": "Items", "position": [0, 1, 0]},
                   {"id": ")" + id + R"(_panel_point", "name": "Panel Point", "position": [0, 2, 0]}]})";
  }
  // An ItemsContainer of the fixture id with a putter (filter: a member asset id, or "" for
  // none) or a taker.
  static std::string Putter(const std::string& id, const std::string& filter, float delay = 0.1f) {
    std::string f = filter.empty() ? R"({"enabled": false})"
                                   : R"({"enabled": true, "value": {"item": {"asset": ")" + filter + R"("}}})";
    return R"({"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerPutter", "fields": {
      "postInteractionDelay": {"value": )" + std::to_string(delay) + R"(}, "stockpile": {"object": ")" + id +
           R"(", "component": "GridStockpile"}, "itemFilter": )" + f + R"(}}, )" + Capacity(id) + "}}";
  }
  static std::string Taker(const std::string& id, bool isPickup = false, float delay = 0.1f) {
    return R"({"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerTaker", "fields": {
      "postInteractionDelay": {"value": )" + std::to_string(delay) + R"(}, "stockpile": {"object": ")" + id +
           R"(", "component": "GridStockpile"}, "isPickup": )" + (isPickup ? "true" : "false") + R"(}}, )" +
           Capacity(id) + "}}";
  }
  static std::string Capacity(const std::string& id) {
    return R"("_uiCapacity": {"enabled": true, "value": {"_stockpileCapacity": {"asset": "test/panel"}, "_point": {"object": ")" +
           id + R"(_panel_point"}}})";
  }
  // A creatable container of the fixture id (ItemsContainer fields, then the given ones) making
  // the item type member.
  static std::string Creatable(const std::string& type, const std::string& id, const std::string& member,
                               const std::string& more = "") {
    return R"({"type": ")" + type + R"(", "fields": {"_playerInteract": {"type": "ContainerPlayerTaker", "fields": {
      "postInteractionDelay": {"value": 0.1}, "stockpile": {"object": ")" + id + R"(", "component": "GridStockpile"}}}, )" +
           Capacity(id) + R"(, "_createItem": {"asset": ")" + member + R"("}, "_stockpile": {"object": ")" + id +
           R"(", "component": "GridStockpile"})" + (more.empty() ? "" : ", " + more) + "}}";
  }
  static void Fill(inv::Stockpile* stockpile, inv::WorldItemTypeProperty* type, int count) {
    for (int i = 0; i < count; ++i) stockpile->AddItem(type->GetItem(), true);
  }
  static void Take(inv::Stockpile* stockpile, int count) {
    for (int i = 0; i < count; ++i) {
      inv::WorldItem* item = nullptr;
      if (stockpile->ExtractItem(item, nullptr)) item->ReturnToPool();
    }
  }
  // Steps frames of dt until seconds of game time have passed.
  void Run(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-5f; t += dt) Step(dt);
  }

  PanelCanvas canvas;
  int stackCapacity = 8;
  inv::GridStockpile* carried = nullptr;
  ch::InventoryModule* inventory = nullptr;
  inv::WorldItemTypeProperty* apple = nullptr;
  inv::WorldItemTypeProperty* milk = nullptr;
  inv::WorldItemTypeProperty* note = nullptr;
};

}  // namespace interactions_test
