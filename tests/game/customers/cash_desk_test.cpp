/*
 * Exercises the cash desk from three sides: the money pile that spreads cash over banknotes, the
 * purchase that empties a customer's cart, and the queue with its places. The fixture fills carts
 * by hand and queues customers directly, so a test chooses the prices and the order of arrival.
 * Purchases run over game time and need Run or RunUntil, while the queue tests read the places
 * right after each call.
 */
#include "game/customers/cash_desk.h"

#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "game/characters/ai_movement.h"
#include "game/characters/inventory/inventory_module.h"
#include "game/characters/player/player.h"
#include "game/common/character.h"
#include "game/customers/handing_box.h"
#include "game/inventory/currency_pickup_item.h"
#include "saving/binder/value.h"
#include "tests/game/customers/store_fixture.h"

namespace customers_test {
namespace {

using Game::Scripts::Runtime::Character;
using Game::Scripts::Runtime::InventorySystem::IAmountItem;
using Game::Scripts::Runtime::InventorySystem::WorldItemType;

class CashDeskTest : public StoreTest {
 protected:
  // A good that costs cost, pooled like the apples.
  static WorldItemTypeProperty* Priced(std::int32_t cost) {
    auto type = std::make_unique<WorldItemType>();
    // Borrows the apple's pool, so the new type can hand out items without a pool of its own; only
    // the cost differs.
    type->pool = engine::AssetStore::Get<WorldItemType>("goods/apple")->pool;
    type->cost = cost;
    auto* t = engine::AssetStore::Add(std::move(type));
    auto property = std::make_unique<WorldItemTypeProperty>();
    property->SetValue(engine::Ref<WorldItemType>(t));
    return engine::AssetStore::Add(std::move(property));
  }
  static std::int32_t TakeBanknote(CashedAmountContainer* pile) {
    WorldItem* note = nullptr;
    EXPECT_TRUE(pile->Stockpile()->ExtractItem(note, nullptr));
    // The amount is read once the note has left the pile, since that is when its share is settled,
    // and before the note goes back to its pool.
    std::int32_t amount = note->GetGameObject()->GetComponent<IAmountItem>()->ItemAmountValue();
    note->ReturnToPool();
    return amount;
  }
  // Created on first use and then reused, so a test can call it repeatedly and still mean the same
  // character.
  Character* Player() {
    if (!player) {
      auto* o = engine::GameObject::Create("Test Player");
      o->AddComponent<Game::Scripts::Runtime::Characters::Player>();
      player = o->AddComponent<Character>();
      player->ForceInit();
    }
    return player;
  }
  Character* player = nullptr;
  // A customer standing at place 0 of desk with a cart of goods, queued.
  Customer* Queued(CashDesk* desk, const std::vector<WorldItemTypeProperty*>& cart) {
    // Spawn needs something to shop for, so each customer gets a shelf of its own; the counter
    // keeps the shelf names apart.
    Customer* customer = Spawn({{Shelf("stand_in_" + std::to_string(++shelves), 12, "Apple"), 1}}, desk->GetQueuePosition(0) + Vector3{-1.5f, 0, 0});
    // Cuts the customer loose from that shelf, so the cart holds just the goods added below.
    customer->UnlinkTaker();
    for (auto* type : cart) customer->CartStockpile()->AddItem(type->GetItem(), true);
    desk->AddCustomerToQueue(customer);
    return customer;
  }
  int shelves = 0;
};

// A full pile still takes the cash; the banknotes already there pay it out.
TEST_F(CashDeskTest, APileSplitsItsCashOverItsBanknotesAsTheyAreTaken) {
  struct Case {
    int notes;
    int cash;
    std::vector<int> paid;
  };
  // Each note pays the cash left divided by the notes left, rounded down, and the last one pays
  // the rest. For 10 over 3 notes: 10 / 3 = 3, 7 / 2 = 3, then 4. For 1 over 2 notes: 1 / 2 = 0,
  // then 1.
  for (const Case& c : {Case{3, 10, {3, 3, 4}}, Case{1, 0, {1}}, Case{2, 1, {0, 1}}, Case{4, 9, {2, 2, 2, 3}}}) {
    CashDesk* desk = Desk("desk_" + std::to_string(c.notes), -10, 0, c.notes);
    CashedAmountContainer* pile = desk->MoneyPile();
    // Adds a banknote without adding cash, which fills the pile to its limit.
    for (int i = 0; i < c.notes; ++i) ASSERT_NE(pile->SpawnItem(), nullptr);
    pile->SpawnItemAndCashIfOutRange(c.cash);  // full: the cash without a banknote
    EXPECT_EQ(pile->Stockpile()->ContainsCount(), c.notes);
    EXPECT_EQ(pile->CashedValue(), c.cash);
    std::vector<int> paid;
    while (pile->Stockpile()->HasItems()) paid.push_back(TakeBanknote(pile));
    EXPECT_EQ(paid, c.paid) << c.notes << " notes, " << c.cash << " cash";
    EXPECT_EQ(pile->CashedValue(), 0);
    // With no cash at all the single note still pays 1, and the pile counts that as minted; a note
    // paying 0 out of a pile that holds cash does not count.
    EXPECT_EQ(pile->MintedAtZeroCash(), c.cash == 0 ? 1 : 0);
  }
}

TEST_F(CashDeskTest, APilesCashIsSavedUnderItsStockpilesGuid) {
  CashDesk* desk = Desk("desk", -10);
  CashedAmountContainer* pile = desk->MoneyPile();
  pile->SpawnItemAndCashIfOutRange(7);
  corvane::Saving::Runtime::Value record = pile->ExtractSave();
  EXPECT_EQ(pile->GetGUID(), "cashed_value_" + pile->Stockpile()->GetGUID());
  CashedAmountContainer* other = Desk("other", 10)->MoneyPile();
  // A bare number is refused and leaves the pile at 0; only a record in the form ExtractSave
  // produces is accepted.
  EXPECT_FALSE(other->TryLoad(corvane::Saving::Runtime::Value::Of(std::int32_t{7})));
  EXPECT_EQ(other->CashedValue(), 0);
  EXPECT_TRUE(other->TryLoad(record));
  EXPECT_EQ(other->CashedValue(), 7);
  other->LoadDefault();
  EXPECT_EQ(other->CashedValue(), 0);
}

TEST_F(CashDeskTest, APurchaseOfFiveZeroAndSevenGivesTwoBanknotesAndTwelveCash) {
  CashDesk* desk = Desk("desk", -10);
  // The free good gives no banknote, so three goods leave two notes worth 5 + 7 = 12.
  Customer* customer = Queued(desk, {Priced(5), Priced(0), Priced(7)});
  ASSERT_TRUE(RunUntil([&] { return desk->ReadyToHandingCustomer() == customer; }, 10));
  // A ready customer is not enough: without a character the desk refuses.
  EXPECT_FALSE(desk->IsCanInteract(nullptr));
  ASSERT_TRUE(desk->IsCanInteract(Player()));
  bool completed = false;
  desk->Interact(Player(), [&] { completed = true; });
  EXPECT_TRUE(completed);  // the interaction ends at once, the packing goes on
  // Cleared as soon as the packing begins, while the customer itself stays in the queue until the
  // packing is done.
  EXPECT_EQ(desk->ReadyToHandingCustomer(), nullptr);
  Run(0.9f);  // two purchases have left the cart, the third waits for the second delay
  EXPECT_EQ(customer->CartStockpile()->ContainsCount(), 1);
  // The box is handed over only after the whole cart is packed.
  EXPECT_EQ(customer->GrabbedHandingBox(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return desk->QueueCount() == 0; }, 5));
  EXPECT_NE(customer->GrabbedHandingBox(), nullptr);
  EXPECT_EQ(desk->MoneyPile()->Stockpile()->ContainsCount(), 2);
  EXPECT_EQ(desk->MoneyPile()->CashedValue(), 12);
  EXPECT_EQ(customer->CurrentState(), Customer::State::Leaving);
}

// The queue is a set in its own order: a newcomer after a departure takes the departed
// customer's entry, so it is sent to the last place but comes first at the next re-ordering.
TEST_F(CashDeskTest, TheQueueReordersInSetOrder) {
  CashDesk* desk = Desk("desk", -10);
  Customer* a = Queued(desk, {Priced(1)});
  Customer* b = Queued(desk, {Priced(1)});
  Customer* c = Queued(desk, {Priced(1)});
  // Compares where the agents are heading instead of where they stand, because no game time passes
  // in this test.
  auto destination = [](Customer* customer) {
    Game::Scripts::Runtime::Characters::AiMovement* movement = nullptr;
    customer->Owner()->TryGetModule(movement);
    return movement->Agent()->Destination();
  };
  auto near = [](const Vector3& p, const Vector3& q) { return Vector3::Distance(p, q) < 0.05f; };
  EXPECT_TRUE(near(destination(c), desk->GetQueuePosition(2)));
  desk->RemoveCustomerFromQueue(a);
  EXPECT_TRUE(near(destination(b), desk->GetQueuePosition(0)));
  EXPECT_TRUE(near(destination(c), desk->GetQueuePosition(1)));
  // Takes the entry that a left free, so the set reads d, b, c although d arrived last.
  Customer* d = Queued(desk, {Priced(1)});
  EXPECT_TRUE(near(destination(d), desk->GetQueuePosition(2)));
  std::vector<Customer*> order;
  desk->QueuedCustomers(order);
  EXPECT_EQ(order, (std::vector<Customer*>{d, b, c}));
  desk->RemoveCustomerFromQueue(b);
  // With b gone the places are given out again in set order: d moves from place 2 to 0, ahead of
  // c, which stays at 1.
  EXPECT_TRUE(near(destination(d), desk->GetQueuePosition(0)));
  EXPECT_TRUE(near(destination(c), desk->GetQueuePosition(1)));
}

TEST_F(CashDeskTest, QueuePlacesFromTheAdditionalOffsetOnAreShifted) {
  Json desk = {{"name", "offset desk"},
               {"components",
                {{{"type", "CashDesk"},
                  {"fields", {{"_queueOffset", 1.0}, {"_queueAdditionalOffset", {{"position", 4}, {"offset", {0, 0, 1}}}}}}}}}};
  auto* d = Make(desk)->GetComponent<CashDesk>();
  for (int i = 0; i < 7; ++i) {
    Vector3 p = d->GetQueuePosition(i);
    // Places are 1 apart, and from place 4 on another 1 is added: place 3 lies 3 from the first,
    // place 4 lies 4 + 1 = 5 and place 6 lies 7. Taking the shift off leaves an even row.
    EXPECT_NEAR(p.z - (i >= 4 ? 1.0f : 0.0f), d->GetQueuePosition(0).z + static_cast<float>(i), 1e-4f) << i;
    EXPECT_NEAR(p.x, 0, 1e-4f);
  }
}

}  // namespace
}  // namespace customers_test
