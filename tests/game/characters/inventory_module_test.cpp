/*
 * Checks the player's carried stack: how many items it takes, when its "full" label appears, and
 * how pickups bypass it. MakeCarrier stores the options and builds the player, during which
 * AddModules attaches a stockpile, an optional upgrade module and the inventory module being
 * tested. Items then go in through the inventory, and the outcome is read from the stockpile, the
 * calls logged by the recording canvas and the reward counter. SetUp installs that canvas as the
 * current one, so it is in place before a test builds its player.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/fields_json.h"
#include "engine/template.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/characters/inventory/upgrade_module.h"
#include "game/common/world_canvas.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/pickable_item.h"
#include "game/inventory/world_item_type.h"
#include "mvvm/data_model.h"
#include "tests/game/characters/player_fixture.h"
#include "tests/testing/repo_content.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using namespace player_testing;
namespace inv = Game::Scripts::Runtime::InventorySystem;
namespace rt = corvane::MVVM::Runtime;
namespace ui = Game::Scripts::Runtime::UI;

using testing_support::RepoContent;

// Hands out a fresh object per link and takes it back, recording both.
class RecordingCanvas : public ui::IWorldCanvas {
 public:
  std::vector<std::string> calls;
  engine::Transform* target = nullptr;
  // The log takes the template's name, while the new object has a fixed name, so "link Max" and
  // "return label instance" cannot be confused.
  engine::GameObject* GetAndLink(engine::GameObject* uiTemplate, engine::Transform* t) override {
    calls.push_back("link " + uiTemplate->Name());
    target = t;
    return GameObject::Create("label instance");
  }
  void ReturnToPool(engine::GameObject* instance) override {
    calls.push_back("return " + instance->Name());
    GameObject::Destroy(instance);
  }
};

class Reward : public engine::Component, public inv::IPickableItem {
 public:
  // Points at a counter owned by the test; it must be set before the reward is taken, since
  // TakeReward dereferences it unchecked.
  int* taken = nullptr;
  void TakeReward() override { ++*taken; }
};

class InventoryModuleTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ui::IWorldCanvas::SetCurrent(&canvas);
    // AddModules gets CharacterUpgradesModel from the asset store, so the models have to be loaded
    // before a carrier with upgrades is made.
    engine::AssetStore::LoadFolder(RepoContent() / "models");
    goods = Type("apple", false);
    money = Type("banknote", true);
  }
  void TearDown() override {
    // The canvas is a member of this fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    ui::IWorldCanvas::SetCurrent(nullptr);
    PlayerTest::TearDown();
  }
  inv::WorldItemTypeProperty* Type(const std::string& guid, bool pickup) {
    // Types and properties are held by unique_ptr, so the raw pointers given out here stay valid
    // when the vectors grow.
    types.push_back(std::make_unique<inv::WorldItemType>());
    types.back()->isPickup = pickup;
    auto property = std::make_unique<inv::WorldItemTypeProperty>();
    property->SetGUIDField(corvane::Common::Runtime::GUIDField(guid, "", false));
    property->SetValue(engine::Ref<inv::WorldItemType>(types.back().get()));
    properties.push_back(std::move(property));
    return properties.back().get();
  }
  inv::WorldItem* Item(inv::WorldItemTypeProperty* type, Vector3 at = {3, 0.5f, 0}) {
    GameObject* o = GameObject::Create(type->GUID());
    o->GetTransform().SetPosition(at);
    auto* item = o->AddComponent<inv::WorldItem>();
    item->SetItemType(type);
    return item;
  }
  // The player with a carried 1 x 16 x 1 grid (capacity capped by the upgrades), the label.
  void MakeCarrier(bool withUpgrades, int minCapacity = 3) {
    // Both options are stored before MakePlayer because AddModules reads them while the player is
    // being built.
    carrierUpgrades = withUpgrades;
    carrierMinCapacity = minCapacity;
    Floor("floor", {0, -0.5f, 0}, {40, 1, 4});
    MakePlayer({0, 0, 0});
  }
  void AddModules(GameObject* o) override {
    GameObject* stack = GameObject::Create("stack", o);
    stack->GetTransform().SetLocalPosition({0, 1, 0.4f});
    stockpile = stack->AddComponent<inv::GridStockpile>();
    stockpile->Configure(inv::GridFillOrder::XYZ, {1, 16, 1}, {0.3f, 0.2f, 0.3f}, stack);
    engine::FieldList<inv::GridStockpile> fields;
    inv::GridStockpile::DeclareFields(fields);
    // The override starts enabled at 16, the cell count of the 1 x 16 x 1 grid, so without
    // upgrades it takes no room away.
    engine::LoadFields(fields.Infos(), stockpile, {{"_overrideCapacity", {{"enabled", true}, {"value", 16}}}}, ctx);
    pickup = GameObject::Create("pickup point", o);
    pickup->GetTransform().SetLocalPosition({0, 1, 0});
    labelPoint = GameObject::Create("label point", o);
    GameObject* labelObject = GameObject::Create("Max");
    labelTemplate = std::make_unique<engine::Template>();
    labelTemplate->SetPrototype(labelObject);
    // Without upgrades the pointer stays null, so only tests that call MakeCarrier(true) may use
    // it.
    if (carrierUpgrades) {
      upgrades = o->AddComponent<ch::UpgradeModule>();
      upgrades->Setup(rt::CharacterUpgradesInterface(engine::AssetStore::Get<rt::DataModel>("CharacterUpgradesModel")),
                      nullptr, nullptr);
      engine::FieldList<ch::UpgradeModule> upgradeFields;
      ch::UpgradeModule::DeclareFields(upgradeFields);
      // This is the capacity at level 0; each level adds two, so the default 3 grows to 5 and then
      // 7.
      engine::LoadFields(upgradeFields.Infos(), upgrades, {{"_minCapacity", carrierMinCapacity}}, ctx);
    }
    inventory = o->AddComponent<ch::InventoryModule>();
    inventory->Setup(stockpile, pickup, labelTemplate.get(), labelPoint);
  }

  bool carrierUpgrades = false;
  int carrierMinCapacity = 3;
  struct NoReferences : engine::LoadContext {
    engine::Object* Resolve(const engine::Json&) override { return nullptr; }
  } ctx;
  RecordingCanvas canvas;
  // Declared before the properties, so it is destroyed after them and their references do not
  // outlive the types.
  std::vector<std::unique_ptr<inv::WorldItemType>> types;
  std::vector<std::unique_ptr<inv::WorldItemTypeProperty>> properties;
  inv::WorldItemTypeProperty* goods = nullptr;
  inv::WorldItemTypeProperty* money = nullptr;
  inv::GridStockpile* stockpile = nullptr;
  GameObject* pickup = nullptr;
  GameObject* labelPoint = nullptr;
  std::unique_ptr<engine::Template> labelTemplate;
  ch::UpgradeModule* upgrades = nullptr;
  ch::InventoryModule* inventory = nullptr;
};

TEST_F(InventoryModuleTest, TheCarriedCapacityFollowsTheUpgradeLevels) {
  MakeCarrier(true);
  for (int i = 0; i < 3; ++i) inventory->Add(Item(goods));
  EXPECT_TRUE(inventory->IsFull());  // level 0: 3
  upgrades->UpgradeInventoryCapacity();
  EXPECT_FALSE(inventory->IsFull());
  inventory->Add(Item(goods));
  inventory->Add(Item(goods));
  EXPECT_TRUE(inventory->IsFull());  // level 1: 5
  upgrades->UpgradeInventoryCapacity();
  // Reads the cap written into the stockpile itself: 3 + 2 x 2 = 7, which leaves room for two more
  // on top of the five carried.
  EXPECT_EQ(stockpile->OverrideCapacity().value, 7);
  EXPECT_FALSE(inventory->IsFull());
}

TEST_F(InventoryModuleTest, TheFullLabelIsShownOverTheStackWhileItIsFull) {
  MakeCarrier(true);
  inventory->Add(Item(goods));
  inventory->Add(Item(goods));
  EXPECT_TRUE(canvas.calls.empty());
  inventory->Add(Item(goods));
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"link Max"}));
  EXPECT_TRUE(inventory->IsMaxTextShown());
  EXPECT_EQ(canvas.target, &labelPoint->GetTransform());
  // At the top of the three-high stack, above its middle.
  Vector3 expected = stockpile->GetUpperPoint();
  EXPECT_EQ(labelPoint->GetTransform().Position(), expected);
  // The stack sits 1 above the player's origin, and 2.5 cells of 0.2 add 0.5, so the label is 1.5
  // up.
  EXPECT_NEAR(expected.y - character->GetTransform().Position().y, 1 + 0.2f * 2.5f, 1e-4);

  inv::WorldItem* taken = nullptr;
  ASSERT_TRUE(stockpile->ExtractItem(taken, nullptr));
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"link Max", "return label instance"}));
  EXPECT_FALSE(inventory->IsMaxTextShown());
  // A capacity change shows and hides it too.
  upgrades->UpgradeInventoryCapacity();
  // Two items are left after the extraction and the upgrade made room for five; a cap of 2 makes
  // the same two items a full stack, and 5 frees it again.
  stockpile->TrySetOverrideCapacity(2);
  EXPECT_TRUE(inventory->IsMaxTextShown());
  stockpile->TrySetOverrideCapacity(5);
  EXPECT_FALSE(inventory->IsMaxTextShown());
}

TEST_F(InventoryModuleTest, AStackFullAtTheStartShowsItsLabel) {
  // Upgrades that give room for nothing: full from the first frame, the label over the root.
  MakeCarrier(true, 0);
  // Nothing has been added: zero items already meet a capacity of zero, so the label must appear
  // without an item change to trigger it.
  EXPECT_TRUE(inventory->IsFull());
  EXPECT_TRUE(inventory->IsMaxTextShown());
  EXPECT_EQ(labelPoint->GetTransform().Position(), stockpile->GetGameObject()->GetTransform().Position());
}

TEST_F(InventoryModuleTest, APickupFliesToThePickupPointShrinksAndPaysWithoutEnteringTheStack) {
  MakeCarrier(false);
  int rewards = 0;
  inv::WorldItem* note = Item(money, {3, 0.2f, 0});
  note->GetGameObject()->AddComponent<Reward>()->taken = &rewards;
  inventory->Add(note);
  EXPECT_EQ(stockpile->ContainsCount(), 0);
  // After a single frame the scale lies strictly between 1 and 0.25, which shows that the note
  // shrinks gradually instead of jumping to its final size.
  Step();
  Vector3 scale = note->GetTransform().LocalScale();
  EXPECT_LT(scale.x, 1);
  EXPECT_GT(scale.x, 0.25f);
  // Stops at the frame that pays; the limit of 120 frames makes a flight that never arrives fail
  // the next check instead of hanging.
  for (int i = 0; i < 120 && rewards == 0; ++i) Step();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(stockpile->ContainsCount(), 0);
  EXPECT_NEAR(note->GetTransform().LocalScale().x, 0.25f, 1e-4);
  EXPECT_NEAR(note->GetTransform().Position().x, pickup->GetTransform().Position().x, 1e-3);
}

TEST_F(InventoryModuleTest, ADisabledInventoryGivesItsItemsBack) {
  MakeCarrier(false);
  for (int i = 0; i < 4; ++i) inventory->Add(Item(goods));
  // No frame is stepped afterwards, so the stack has to be emptied within this call.
  character->GetGameObject()->SetActive(false);
  EXPECT_EQ(stockpile->ContainsCount(), 0);
}

}  // namespace
