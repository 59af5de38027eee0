// Level 1 as authored, run with its own customers controller, shelves' customer sides and cash
// desk: the test keeps the shelves stocked, serves at the desk with the level's player and
// collects the money pile into the player's balance, and checks the accounts.
#include <gtest/gtest.h>

#include <map>

#include "engine/random.h"
#include "game/common/economy_ledger.h"
#include "game/common/openable_content.h"
#include "game/customers/cashier_assistant.h"
#include "game/customers/cashier_assistant_purchase.h"
#include "engine/time.h"
#include "engine/scene_loader.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/inventory/currency_pickup_item.h"
#include "mvvm/members/properties.h"
#include "tests/game/customers/store_fixture.h"

namespace customers_test {
namespace {

using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::IOpenableContent;
using Game::Scripts::Runtime::Characters::InventoryModule;
using Game::Scripts::Runtime::InventorySystem::IAmountItem;

class StoreAccountingTest : public StoreTest {
 protected:
  void SetUp() override {
    keepLevelCustomers = true;
    StoreTest::SetUp();
  }
  static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    if (root->Name() == name) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
      if (engine::GameObject* found = Find(root->Child(i), name)) return found;
    return nullptr;
  }
  static engine::GameObject* InLevel(const std::string& name) {
    for (engine::GameObject* root : engine::SceneLoader::FindLoaded("Level_01").RootObjects())
      if (engine::GameObject* found = Find(root, name)) return found;
    return nullptr;
  }
  // What the customers' events write to: it lives as long as the fixture, past the driver whose
  // teardown still raises them.
  struct Accounts {
    std::int64_t packed = 0, paid = 0;
    std::map<Customer*, bool> watched;
    std::map<Customer*, float> since;
    std::int32_t mostWanted = 0;  // of one good by one customer
    float longestVisit = 0;
  } accounts;
  static engine::GameObject* InRoot(const std::string& root, const std::string& name) {
    for (engine::GameObject* r : engine::SceneLoader::FindLoaded("Level_01").RootObjects())
      if (r->Name() == root) return Find(r, name);
    return nullptr;
  }
  static IOpenableContent* Content(const std::string& name) {
    engine::GameObject* o = InRoot("Progression", name);
    return o ? o->GetComponent<IOpenableContent>() : nullptr;
  }
  // Everything of the level bought but the next store (which completes the level).
  void BuyTheStore() {
    for (const char* name : {"Milk Shelf", "Juice Press", "Juice Shelf", "Staircase", "Upper Floor", "Oven", "Bread Shelf",
                             "Cash Desk B"}) {
      IOpenableContent* content = Content(name);
      ASSERT_NE(content, nullptr) << name;
      content->AddToOpenProgress(content->ProgressGoal());
    }
    Step();
    Step();
  }
  static int Balance() {
    auto* money = engine::AssetStore::Get<corvane::MVVM::Runtime::Members::IntProperty>("WalletModel.Money");
    return money ? money->Value() : -1;
  }
};

TEST_F(StoreAccountingTest, AHundredCustomersPayExactlyWhatTheLevelCollects) {
  engine::Random::InitState(20261224);
  CustomersController* controller = LevelController();
  ASSERT_NE(controller, nullptr);
  BuyTheStore();
  std::vector<CashDesk*> desks{InRoot("Customers", "Cash Desk A")->GetComponent<CashDesk>(), InRoot("Customers", "Cash Desk B")->GetComponent<CashDesk>()};
  Character* player = InLevel("Player")->GetComponent<Character>();
  InventoryModule* playerInventory = nullptr;
  ASSERT_TRUE(player->TryGetModule(playerInventory));
  std::vector<CustomerTaker*> shelves;
  for (const char* name : {"Apple Shelf Customers", "Milk Shelf Customers", "Juice Shelf Customers", "Bread Shelf Customers"})
    shelves.push_back(InLevel(name)->GetComponent<CustomerTaker>());
  ASSERT_EQ(map->TakersCount(), 4);
  ASSERT_EQ(map->CashDesksCount(), 2u);
  ASSERT_EQ(map->ExpectedCustomersCount(), 6);
  const int balanceBefore = Balance();

  // Goods the test put on the shelves, goods packed at the desk and what they cost.
  std::int64_t supplied = 0, collected = 0;
  Accounts* a = &accounts;
  for (CustomerTaker* shelf : shelves) supplied += shelf->ShelfStockpile()->ContainsCount();
  auto watch = [a](Customer* customer) {
    a->since[customer] = static_cast<float>(engine::Time::ElapsedTime());
    for (const auto& entry : customer->List().Entries()) a->mostWanted = std::max(a->mostWanted, entry.require);
    if (a->watched[customer]) return;
    a->watched[customer] = true;
    customer->CartStockpile()->onChangedItems += [a](bool isAdded, WorldItem* item) {
      if (isAdded) return;
      ++a->packed;
      a->paid += std::max(0, item->ItemType()->Value()->cost);
    };
    customer->onExitFromLevel += [a](Customer* c) {
      a->longestVisit = std::max(a->longestVisit, static_cast<float>(engine::Time::ElapsedTime()) - a->since[c]);
    };
  };
  std::vector<Customer*> early;  // spawned while the level was starting
  controller->Customers(early);
  for (Customer* c : early) {
    watch(c);
    supplied += c->CartStockpile()->ContainsCount();
  }
  controller->onSpawned += watch;
  for (CashDesk* desk : desks)
    desk->onChangedAccessibility() += [desk, player] {
      if (desk->IsCanInteract(player)) desk->Interact(player, nullptr);
    };

  const float step = 1.0f / 30.0f;
  std::size_t mostPresent = 0;
  for (int frame = 0; frame < 30 * 60 * 30 && controller->ReturnedCount() < 100; ++frame) {
    driver->Step(step);
    mostPresent = std::max(mostPresent, controller->CustomersCount());
    if (frame % 15 != 0) continue;
    // The player's part, as its stand-in: keep every shelf at 6 or more, take the banknotes.
    for (CustomerTaker* shelf : shelves) {
      Stockpile* stock = shelf->ShelfStockpile();
      while (stock->ContainsCount() < 6) {
        stock->AddItem(shelf->Container()->GetItemTypeMember()->GetItem(), true);
        ++supplied;
      }
    }
    for (CashDesk* desk : desks) {
      WorldItem* note = nullptr;
      while (desk->MoneyPile()->Stockpile()->ExtractItem(note, nullptr)) {
        collected += note->GetGameObject()->GetComponent<IAmountItem>()->ItemAmountValue();
        playerInventory->Add(note);
      }
    }
  }
  driver->Steps(120, step);  // the last banknotes reach the player

  EXPECT_GE(controller->ReturnedCount(), 100);
  EXPECT_EQ(mostPresent, static_cast<std::size_t>(map->ExpectedCustomersCount()));  // four shelves: six at once
  const std::int64_t paid = a->paid, packed = a->packed;
  std::int64_t onPiles = 0, minted = 0;
  for (CashDesk* desk : desks) {
    onPiles += desk->MoneyPile()->CashedValue();
    minted += desk->MoneyPile()->MintedAtZeroCash();
  }
  EXPECT_EQ(paid, collected + onPiles - minted) << "collected " << collected << ", on the piles " << onPiles << ", minted " << minted;
  EXPECT_EQ(Balance() - balanceBefore, collected);
  // The run's economy ledger (what the report prints) heard the same sales and collections.
  const Game::Scripts::Runtime::EconomyLedger::Counters& ledger = Game::Scripts::Runtime::EconomyLedger::Totals();
  EXPECT_EQ(ledger.cashPaid, paid);
  EXPECT_EQ(ledger.cashCollected, collected);
  EXPECT_EQ(ledger.banknotesMintedAtZeroCash, minted);
  EXPECT_EQ(ledger.goodsSold, packed);
  EXPECT_EQ(ledger.customersSpawned, controller->SpawnedCount());
  EXPECT_GE(ledger.customersServed, controller->ReturnedCount());
  EXPECT_EQ(ledger.customersLeft, controller->ReturnedCount());
  EXPECT_NEAR(Game::Scripts::Runtime::EconomyLedger::LongestVisit(), a->longestVisit, 0.05);
  std::int64_t onShelves = 0, inCarts = 0;
  for (CustomerTaker* shelf : shelves) onShelves += shelf->ShelfStockpile()->ContainsCount();
  std::vector<Customer*> present;
  controller->Customers(present);
  for (Customer* c : present) {
    inCarts += c->CartStockpile()->ContainsCount();
    EXPECT_NE(c->CurrentState(), Customer::State::Idle);  // every one still on its visit
  }
  EXPECT_EQ(supplied, onShelves + inCarts + packed)
      << "on shelves " << onShelves << ", in carts " << inCarts << ", packed " << packed;
  EXPECT_LT(a->longestVisit, 240.0f);  // nobody waited for ever
  EXPECT_EQ(a->mostWanted, 1);  // the guided start runs all along: one of each good
  RecordProperty("customers", static_cast<int>(controller->ReturnedCount()));
  RecordProperty("paid", static_cast<int>(paid));
  RecordProperty("collected", static_cast<int>(collected));
  RecordProperty("on_piles", static_cast<int>(onPiles));
  RecordProperty("minted_at_zero", static_cast<int>(minted));
  RecordProperty("goods_supplied", static_cast<int>(supplied));
  RecordProperty("game_seconds", static_cast<int>(engine::Time::ElapsedTime()));
}

// Bought, the assistant walks in from the door to the desk and serves every ready customer by
// itself; loaded as bought, it stands behind the counter at once.
TEST_F(StoreAccountingTest, TheBoughtCashierAssistantServesTheDesk) {
  BuyTheStore();
  IOpenableContent* content = Content("Cashier Assistant");
  auto* purchase = InLevel("Cashier Assistant Arrival")->GetComponent<CashierAssistantPurchase>();
  CashDesk* desk = InRoot("Customers", "Cash Desk A")->GetComponent<CashDesk>();
  for (const char* name : {"Apple Shelf Customers", "Milk Shelf Customers", "Juice Shelf Customers", "Bread Shelf Customers"}) {
    CustomerTaker* shelf = InLevel(name)->GetComponent<CustomerTaker>();
    Stockpile* stock = shelf->ShelfStockpile();
    while (!stock->IsFull()) stock->AddItem(shelf->Container()->GetItemTypeMember()->GetItem(), true);
  }
  ASSERT_FALSE(content->IsOpened());
  EXPECT_EQ(purchase->Assistant(), nullptr);
  ASSERT_TRUE(content->AddToOpenProgress(content->ProgressGoal()));
  Step();
  ASSERT_NE(purchase->Assistant(), nullptr);
  const engine::Vector3 point = InLevel("Behind The Counter")->GetTransform().Position();
  ASSERT_TRUE(RunUntil([&] { return purchase->Assistant()->TargetCashDesk() == desk; }, 20));
  EXPECT_LT(Vector3::Distance(purchase->Assistant()->Owner()->GetTransform().Position(), point), 0.05f);
  const int before = desk->MoneyPile()->CashedValue();
  ASSERT_TRUE(RunUntil([&] { return desk->MoneyPile()->CashedValue() > before; }, 120));  // nobody but the assistant serves
}

TEST_F(StoreAccountingTest, ALoadedAssistantStandsBehindTheCounterAtOnce) {
  IOpenableContent* content = Content("Cashier Assistant");
  auto* purchase = InLevel("Cashier Assistant Arrival")->GetComponent<CashierAssistantPurchase>();
  content->Load(content->ProgressGoal(), true);
  purchase->OnContentLoaded(content);
  ASSERT_NE(purchase->Assistant(), nullptr);
  const engine::Transform& point = InLevel("Behind The Counter")->GetTransform();
  EXPECT_LT(Vector3::Distance(purchase->Assistant()->Owner()->GetTransform().Position(), point.Position()), 1e-3f);
  EXPECT_EQ(purchase->Assistant()->TargetCashDesk(), InRoot("Customers", "Cash Desk A")->GetComponent<CashDesk>());
}

// A store that goes away (the level unloads) hands its customers back to their pool, which
// outlives levels, and no longer hears them.
TEST_F(StoreAccountingTest, TheStoreHandsItsCustomersBackWhenItGoes) {
  CustomersController* controller = LevelController();
  ASSERT_TRUE(RunUntil([&] { return controller->CustomersCount() > 0; }, 10));
  std::vector<Customer*> present;
  controller->Customers(present);
  engine::GameObject::Destroy(controller->GetGameObject());
  Step();
  Step();
  for (Customer* c : present) {
    EXPECT_FALSE(c->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(c->onExitFromLevel.HasSubscribers());
  }
  // The ledger counts them sent home: none left through the door, none is inside any more.
  const auto& ledger = Game::Scripts::Runtime::EconomyLedger::Totals();
  EXPECT_EQ(ledger.customersSentHome, static_cast<std::int64_t>(present.size()));
  EXPECT_EQ(ledger.customersLeft, 0);
  EXPECT_EQ(ledger.customersSpawned, ledger.customersSentHome);
}

}  // namespace
}  // namespace customers_test
