// Level 1's progression as authored: the game started from the repo's content, its guided
// start, then one purchasing spot at a time in the store's order with rising prices, each
// purchase switching its fixtures on (the staircase opening the floor above it), and the last
// one completing the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/driver.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/characters/inventory/upgrade_module.h"
#include "game/characters/player/vertical_path_movement_overrider.h"
#include "game/interactions/openable/openable_content.h"
#include "game/interactions/purchasing/purchasing_spot.h"
#include "game/inventory/stockpile.h"
#include "game/inventory/world_item_type.h"
#include "game/saving/level_save_controller.h"
#include "game/tutorial/sequence_branch.h"
#include "game/tutorial/stockpile_tutorial.h"
#include "saving/save_system.h"
#include "scene_management/world_graph_manager.h"
#include "tests/game/saving/repo_level_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace inv = Game::Scripts::Runtime::InventorySystem;
using Game::Scripts::Runtime::Interactions::PurchasingSpot;
using Game::Scripts::Runtime::Interactions::Openable::OpenableContent;
using Game::Scripts::Runtime::Saving::LevelSaveController;
using Game::Scripts::Runtime::Tutorial::StockpileTutorial;
using corvane::SceneManagement::Runtime::WorldGraphManager;
using Strings = std::vector<std::string>;

// The helpers look their objects up afresh on each call through LevelSaveController::Instance(),
// so a level must be running before one is used. After a second Launch the tests search again
// instead of keeping pointers from the earlier run.
class LevelProgressionTest : public testing_support::RepoLevelTest {
 protected:
  // Filters the save controller's list by dynamic_cast, so it finds only objects registered there
  // as savable, in the controller's order. A piece placed in the scene but missing from that list
  // does not turn up here.
  template <class T>
  static std::vector<T*> Listed() {
    std::vector<T*> out;
    for (auto* object : LevelSaveController::Instance()->SavableObjects())
      if (auto* t = dynamic_cast<T*>(object)) out.push_back(t);
    return out;
  }
  // Gathers spots from the scene tree, hidden ones included; Shown then keeps those active in the
  // hierarchy. The order follows the scene roots.
  static std::vector<PurchasingSpot*> Spots() {
    std::vector<PurchasingSpot*> spots;
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      for (PurchasingSpot* spot : root->GetComponentsInChildren<PurchasingSpot>(true)) spots.push_back(spot);
    return spots;
  }
  // The names of the contents whose spots are shown.
  static Strings Shown() {
    Strings shown;
    for (PurchasingSpot* spot : Spots())
      if (spot->GetGameObject()->ActiveInHierarchy()) shown.push_back(spot->Content()->GetGameObject()->Name());
    return shown;
  }
  // Matches the game object's name exactly as the level content spells it. An unknown name gives
  // nullptr, which the first test rules out before it uses a step.
  static StockpileTutorial* Step(const std::string& name) {
    for (StockpileTutorial* step : Listed<StockpileTutorial>())
      if (step->GetGameObject()->Name() == name) return step;
    return nullptr;
  }
  // Plays the guided start by moving goods on the stockpiles directly, without player or customer.
  // The order follows the steps: empty the tree, stock the shelf, then take the money.
  static void DoTheGuidedStart() {
    inv::Stockpile* apples = nullptr;
    inv::Stockpile* shelf = nullptr;
    inv::Stockpile* money = nullptr;
    for (inv::Stockpile* s : Listed<inv::Stockpile>()) {
      if (s->GetGameObject()->Name() == "Apple Tree") apples = s;
      if (s->GetGameObject()->Name() == "Apple Shelf") shelf = s;
      if (s->GetGameObject()->Name() == "Desk A Money") money = s;
    }
    // An ASSERT in a helper returns from the helper only. If a stockpile is missing, the calling
    // test carries on and fails again at its own checks.
    ASSERT_TRUE(apples && shelf && money);
    auto* apple = engine::AssetStore::Get<inv::WorldItemTypeProperty>("goods/LevelItems.Apple");
    // One apple goes on first so that the loop below has something to take: the pick step is
    // completed by the taking of the last item, not by a tree that merely is empty.
    apples->AddItem(apple->GetItem(), true);
    // ExtractItem hands each item out through this pointer and returns false once the pile is
    // empty, which ends the loop. Each item taken goes back to its pool.
    inv::WorldItem* taken = nullptr;
    while (apples->ExtractItem(taken, nullptr)) taken->ReturnToPool();
    shelf->AddItem(apple->GetItem(), true);
    // A customer served at desk A leaves a banknote on its pile; the player takes the pile.
    money->AddItem(engine::AssetStore::Get<inv::WorldItemTypeProperty>("goods/LevelItems.Banknote")->GetItem(), true);
    while (money->ExtractItem(taken, nullptr)) taken->ReturnToPool();
  }
  // Returns the first staircase found in root order, with nothing to tell two apart. A level with
  // several needs a lookup by name, as the level 2 tests do.
  static Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider* Stairs() {
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      if (auto* stairs = root->GetComponentInChildren<Game::Scripts::Runtime::Characters::VerticalPathMovementOverrider>(true))
        return stairs;
    return nullptr;
  }
  // The slab piece over the staircase's stairwell, in front of the walk.
  static engine::GameObject* StairwellCover() {
    // Looks at the direct children of the scene roots and no deeper, so the cover has to stay one
    // level below a root. The returned pointer is borrowed; the parent keeps ownership.
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      for (const auto& child : root->Children())
        if (child->Name() == "Stairwell Cover") return child.get();
    return nullptr;
  }
  static Game::Scripts::Runtime::Characters::UpgradeModule* PlayerUpgrades() {
    for (engine::GameObject* root : LevelSaveController::Instance()->GetGameObject()->GetScene().RootObjects())
      if (auto* upgrades = root->GetComponentInChildren<Game::Scripts::Runtime::Characters::UpgradeModule>(true)) return upgrades;
    return nullptr;
  }
  // Pays exactly what is still owed, so a goal of 20 with 5 already paid adds 15. It goes straight
  // to the content and needs neither money nor a visible spot. An unknown name fails the test
  // instead of passing silently.
  static void Buy(const std::string& name) {
    for (OpenableContent* content : Listed<OpenableContent>())
      if (content->GetGameObject()->Name() == name) {
        ASSERT_TRUE(content->AddToOpenProgress(content->ProgressGoal() - content->CurrentProgress()));
        return;
      }
    FAIL() << "no content " << name;
  }

};

// The name is that of the content's game object, used both to buy it and to recognise its spot;
// the price is compared with the content's progress goal.
struct Purchase {
  std::string name;
  int price;
};
// The store's purchase order and prices.
const std::vector<Purchase> ORDER{{"Milk Shelf", 20},  {"Juice Press", 50},        {"Juice Shelf", 40},
                                  {"Bigger Stack I", 80}, {"Staircase", 120},      {"Upper Floor", 160},
                                  {"Oven", 100},          {"Bread Shelf", 100},    {"Cash Desk B", 180},
                                  {"Cashier Assistant", 200}, {"Bigger Stack II", 250}, {"Open the Next Store", 300}};

// Walks ORDER once, asking before each purchase that exactly one spot is shown and that it is the
// expected one. The twelfth entry is checked for its place and price but not bought.
TEST_F(LevelProgressionTest, TheGuidedStartComesFirstThenOneSpotAtATimeInTheStoresOrder) {
  Launch();
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty()) << log.Texts(engine::LogType::Error).front();
  ASSERT_NE(Step("Pick apples"), nullptr);
  EXPECT_NE(Step("Pick apples")->ActiveTutorialUi(), nullptr);
  EXPECT_EQ(Shown(), Strings{});
  // Every purchasable piece is closed, its fixtures switched off.
  std::vector<OpenableContent*> contents = Listed<OpenableContent>();
  // Comparing the sizes catches a content added to the level but not to ORDER, which the loop over
  // ORDER would not look for by itself.
  ASSERT_EQ(contents.size(), ORDER.size());
  for (OpenableContent* content : contents) EXPECT_FALSE(content->IsOpened()) << content->GetGameObject()->Name();
  DoTheGuidedStart();
  EXPECT_TRUE(Step("Serve the customer")->IsCompletedSequence());
  EXPECT_TRUE(Step("Collect your money")->IsCompletedSequence());
  for (const Purchase& purchase : ORDER) {
    SCOPED_TRACE(purchase.name);
    // An ASSERT, because each later round depends on this one: with the wrong spot on show the
    // remaining rounds would only repeat the failure.
    ASSERT_EQ(Shown(), Strings{purchase.name});
    for (OpenableContent* c : contents) {
      if (c->GetGameObject()->Name() == purchase.name) {
        EXPECT_EQ(c->ProgressGoal(), purchase.price);
      }
    }
    // The loop variable is a reference into ORDER, so comparing addresses picks out the last entry
    // without an index. Buying it would complete the level and set off the load of the next one.
    if (&purchase == &ORDER.back()) break;
    if (purchase.name == "Staircase") {
      EXPECT_FALSE(Stairs()->IsUsable());
      ASSERT_NE(StairwellCover(), nullptr);
      EXPECT_TRUE(StairwellCover()->ActiveInHierarchy()) << "no opening in the floor above a staircase not bought";
    }
    // Read before buying, so the check after the purchase measures this purchase alone. Only names
    // that begin with "Bigger Stack" may add a level; for the others the capacity must stay as it
    // was.
    const int capacity = PlayerUpgrades()->InventoryCapacityLevel();
    Buy(purchase.name);
    if (purchase.name == "Staircase") {
      EXPECT_TRUE(Stairs()->IsUsable());
      // The steps grow in where they stand (x 15 to 19), not in from the store's origin.
      engine::GameObject* steps = nullptr;
      // The steps are a sibling of the object carrying the walk component, so the search goes
      // through the parent.
      for (const auto& child : Stairs()->GetGameObject()->Parent()->Children())
        if (child->Name() == "Steps") steps = child.get();
      ASSERT_NE(steps, nullptr);
      // Advances in small frames, at most 20 of 0.02 s, until the steps have grown to a fifth of
      // their size. Coarser frames could jump past the part of the tween under test.
      for (int i = 0; i < 20 && steps->GetTransform().LocalScale().x < 0.2f; ++i) driver->Step(0.02f);
      // The position check means something only in mid-growth: at full size the steps would stand
      // in the right place whatever point they had grown from.
      EXPECT_LT(steps->GetTransform().LocalScale().x, 0.8f) << "caught after the reveal";
      for (const auto& step : steps->Children()) {
        // Growing from the store's origin would pull the steps towards it: one that belongs at x
        // 17 would stand at 3.4 at scale 0.2, well outside the range.
        const float x = step->GetTransform().Position().x;
        EXPECT_TRUE(x > 15.0f && x < 19.0f) << step->Name() << " at x " << x;
      }
      // Another half second for the reveal to run on before the cover is checked.
      for (int i = 0; i < 5; ++i) driver->Step(0.1f);
      EXPECT_FALSE(StairwellCover()->ActiveInHierarchy()) << "the stairwell opens with its staircase";
    }
    // The two stack upgrades raise the carrying capacity a level each.
    EXPECT_EQ(PlayerUpgrades()->InventoryCapacityLevel(), capacity + (purchase.name.rfind("Bigger Stack", 0) == 0 ? 1 : 0));
    // A few frames for the next spot to appear before the next round looks for it.
    for (int i = 0; i < 5; ++i) driver->Step();
  }
  EXPECT_EQ(LevelSaveController::Instance()->GetGameObject()->GetScene().Name(), "Level_01");
}

TEST_F(LevelProgressionTest, BoughtFixturesSwitchOnAndStayBoughtAfterARelaunch) {
  Launch();
  DoTheGuidedStart();
  engine::GameObject* milkShelf = nullptr;
  for (inv::Stockpile* s : Listed<inv::Stockpile>())
    if (s->GetGameObject()->Name() == "Milk Shelf") milkShelf = s->GetGameObject();
  ASSERT_NE(milkShelf, nullptr);
  // Checks the shelf's own switch, not that of its parents, since the purchase is what flips it.
  EXPECT_FALSE(milkShelf->ActiveSelf());
  // A closed fixture waits at a hundredth of its size, where its opening tween begins.
  EXPECT_NEAR(milkShelf->GetTransform().LocalScale().x, 0.01f, 1e-4f);
  Buy("Milk Shelf");
  EXPECT_TRUE(milkShelf->ActiveSelf());
  EXPECT_EQ(Shown(), Strings{"Juice Press"});
  // It pops in over its opening tween.
  driver->Step(0.1f);
  // A tenth of a second in, the shelf must still be growing; a fixture that snapped to full size
  // would fail here.
  EXPECT_LT(milkShelf->GetTransform().LocalScale().x, 0.9f);
  for (int i = 0; i < 10; ++i) driver->Step(0.1f);
  EXPECT_NEAR(milkShelf->GetTransform().LocalScale().x, 1, 1e-4f);
  // The second Launch reads what was written to disk, so the save has to come first. The milkShelf
  // pointer belongs to the first run, which is why the shelf is searched for by name afterwards.
  engine::AssetStore::Get<corvane::Saving::Runtime::SaveSystem>("saving/save_system")->SaveAll();
  Launch();
  // Loaded as bought: on and at its full size from the first frame, without playing.
  for (inv::Stockpile* s : Listed<inv::Stockpile>()) {
    if (s->GetGameObject()->Name() == "Milk Shelf") {
      EXPECT_TRUE(s->GetGameObject()->ActiveSelf());
      EXPECT_NEAR(s->GetGameObject()->GetTransform().LocalScale().x, 1, 1e-4f);
    }
  }
  EXPECT_EQ(Step("Pick apples")->ActiveTutorialUi(), nullptr);
  EXPECT_EQ(Shown(), Strings{"Juice Press"});
}

TEST_F(LevelProgressionTest, TheLastPurchaseCompletesTheLevelAndLoadsTheNextOne) {
  Launch();
  DoTheGuidedStart();
  // Buys all twelve without a frame in between. That works because Buy acts on the contents and
  // does not wait for their spots to be shown.
  for (const Purchase& purchase : ORDER) Buy(purchase.name);
  // Gives a placeholder while there is no handle or the level is still loading, so the loop below
  // can poll through the change of scenes without touching a null handle.
  auto level = [] {
    auto* handle = WorldGraphManager::Level.Handle();
    return handle && WorldGraphManager::Level.Loaded() ? handle->Name() : std::string("(loading)");
  };
  // The last purchase only sets the change going; the old level is still the loaded one until
  // frames have run.
  EXPECT_EQ(level(), "Level_01");
  // Gives up after 200 frames of 0.05 s, ten simulated seconds, so a level that never arrives
  // fails the test instead of hanging it.
  for (int i = 0; i < 200 && level() != "Level_02"; ++i) driver->Step(0.05f);
  EXPECT_EQ(level(), "Level_02");
}

}  // namespace
