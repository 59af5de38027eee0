// The interactions' test store: the player (detector, run locker, a carried stack of a chosen
// capacity) on a floor, the goods of fixture_json.h, a canvas that hands out capacity panels,
// and fixtures placed from their authored JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/fields_json.h"
#include "engine/template.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/common/world_canvas.h"
#include "game/interactions/item_maker_feedback.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/stockpile_capacity_view.h"
#include "game/inventory/world_item_type.h"
#include "pooling/pool_objects_container.h"
#include "tests/game/characters/player_fixture.h"
#include "tests/game/interactions/fixture_json.h"

namespace interactions_test {

namespace inv = Game::Scripts::Runtime::InventorySystem;
namespace ch = Game::Scripts::Runtime::Characters;
using engine::GameObject;
using engine::Json;
using engine::Vector3;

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
