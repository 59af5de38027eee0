/*
 * Runs customers through shelves, the queue, the desk and the door, and checks what they receive,
 * when, and which slots they hold. Customers move only while frames are stepped, so the tests wait
 * for a condition with a time limit and then look at the state. Watch fills a shared log of goods
 * reaching the carts, and must be attached before the first item is taken or that item is missed.
 */
#include "game/customers/customer.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "game/characters/player/player.h"
#include "game/customers/handing_box.h"
#include "tests/game/customers/store_fixture.h"

namespace customers_test {
namespace {

class CustomerTest : public StoreTest {
 protected:
  // The base set-up comes first because the map it provides is used right after; the door is where
  // a customer ends its visit.
  void SetUp() override {
    StoreTest::SetUp();
    map->SetLevelExitPoint(door = Make({{"name", "Door"}, {"position", V({-13, 0, 0})}}));
  }
  // (customer, game time) of every item that reached a cart.
  void Watch(Customer* customer) {
    // The cart raises this event for removals too, for instance when goods are packed at the desk;
    // those are left out so the log holds only goods received.
    customer->CartStockpile()->onChangedItems += [this, customer](bool isAdded, WorldItem*) {
      if (isAdded) received.emplace_back(customer, static_cast<float>(engine::Time::ElapsedTime()));
    };
  }
  engine::GameObject* door = nullptr;
  std::vector<std::pair<Customer*, float>> received;
};

TEST_F(CustomerTest, TwoCustomersAtOneShelfReceiveInTurnOneItemPerTakeDelay) {
  CustomerTaker* shelf = Shelf("apples", -6, "Apple", 2, 1, 0.5f);
  Customer* a = Spawn({{shelf, 2}}, {-8, 0, 0});
  Customer* b = Spawn({{shelf, 2}}, {-4, 0, 0});
  Watch(a);
  Watch(b);
  // Stocking waits until both have arrived; otherwise the first one there could take several items
  // in a row and the turns could not be checked.
  ASSERT_TRUE(RunUntil([&] { return a->IsReached(shelf) && b->IsReached(shelf); }, 5));
  Stock(shelf, "Apple", 4);  // the player restocks the empty shelf both wait at
  ASSERT_TRUE(RunUntil([&] { return received.size() == 4; }, 10));
  ASSERT_EQ(received.size(), 4u);
  // Who goes first is left open; only the alternation is fixed.
  EXPECT_NE(received[0].first, received[1].first);
  EXPECT_EQ(received[0].first, received[2].first);
  EXPECT_EQ(received[1].first, received[3].first);
  // The delay belongs to the shelf, not to each customer: with separate delays two items could
  // arrive together instead of 0.5 apart.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(received[i].second - received[i - 1].second, 0.5f, 0.05f) << i;
  EXPECT_FALSE(shelf->ShelfStockpile()->HasItems());
}

// A whole visit: two shelves in list order, the last slot freed as the list completes, the
// queue, the box and the door.
TEST_F(CustomerTest, AVisitShopsInListOrderPaysAndLeavesThroughTheDoor) {
  CustomerTaker* milk = Shelf("milk", -3, "Milk", 1, 1, 0.2f);
  CustomerTaker* apples = Shelf("apples", -6, "Apple", 1, 1, 0.2f);
  CashDesk* desk = Desk("desk", -10);
  Stock(milk, "Milk", 2);
  Stock(apples, "Apple", 3);
  Customer* customer = Spawn({{milk, 2}, {apples, 1}});
  Watch(customer);
  EXPECT_FALSE(milk->HasEmptySlot());
  EXPECT_FALSE(apples->HasEmptySlot());  // reserved at every listed shelf at once
  ASSERT_TRUE(RunUntil([&] { return received.size() == 2; }, 15));
  // Two milks complete the first entry, so the target moves on and the milk slot is free while the
  // apple slot is still held.
  EXPECT_EQ(customer->TargetTaker(), apples);
  EXPECT_TRUE(milk->HasEmptySlot());
  ASSERT_TRUE(RunUntil([&] { return customer->CurrentState() == Customer::State::Queueing; }, 10));
  EXPECT_TRUE(apples->HasEmptySlot());  // freed at once, before the customer walks away
  EXPECT_EQ(customer->QueuedDesk(), desk);
  ASSERT_TRUE(RunUntil([&] { return desk->ReadyToHandingCustomer() == customer; }, 15));
  auto* player = engine::GameObject::Create("Test Player");
  player->AddComponent<Game::Scripts::Runtime::Characters::Player>();
  auto* character = player->AddComponent<Game::Scripts::Runtime::Character>();
  // The character is built by hand, so it is initialised before the desk gets to use it.
  character->ForceInit();
  desk->Interact(character, nullptr);
  bool exited = false;
  customer->onExitFromLevel += [&](Customer*) { exited = true; };
  ASSERT_TRUE(RunUntil([&] { return customer->CurrentState() == Customer::State::Leaving; }, 10));
  // Two milks at 3 and one apple at 2 make 8, and the pile holds as many notes as goods were sold.
  EXPECT_EQ(desk->MoneyPile()->CashedValue(), 3 + 3 + 2);
  EXPECT_EQ(desk->MoneyPile()->Stockpile()->ContainsCount(), 3);
  ASSERT_TRUE(RunUntil([&] { return exited; }, 15));
  EXPECT_LT(Vector3::Distance(customer->Owner()->GetTransform().Position(), door->GetTransform().Position()), 0.6f);
  EXPECT_EQ(customer->RequestPanel(), nullptr);
}

TEST_F(CustomerTest, WithDebugTakingAnEmptyShelfServesWithNewItems) {
  CustomerTaker* shelf = Shelf("apples", -6, "Apple", 1, 1, 0.2f);
  Customer* customer = Spawn({{shelf, 2}}, {-8, 0, 0});
  Watch(customer);
  // Without the debug switch an empty shelf gives nothing, however long the customer stands there.
  Run(3);
  EXPECT_TRUE(received.empty());
  CustomerTaker::SetDebugTaking(true);
  // The result is kept in a variable so that the static switch is turned off before anything is
  // checked; an ASSERT here could return early and leave it on for later tests.
  bool done = RunUntil([&] { return received.size() == 2; }, 5);
  CustomerTaker::SetDebugTaking(false);
  EXPECT_TRUE(done);
  EXPECT_EQ(customer->CartStockpile()->ContainsCount(), 2);
}

TEST_F(CustomerTest, AShelfsCustomerSideNeedsAPutterContainer) {
  std::string error;
  EXPECT_TRUE(Shelf("apples", -6, "Apple")->IsValidContainer(error));
  auto* bare = Make({{"name", "bare"}, {"components", {{{"type", "CustomerTaker"}}}}})->GetComponent<CustomerTaker>();
  EXPECT_FALSE(bare->IsValidContainer(error));
  EXPECT_EQ(error, "null container");
  Json pile = Json::parse(R"({"id": "pile", "name": "pile", "components": [{"type": "GridStockpile"},
    {"type": "ItemsContainer", "fields": {"_playerInteract": {"type": "ContainerPlayerTaker", "fields": {
      "postInteractionDelay": {"value": 0.1}, "stockpile": {"object": "pile", "component": "GridStockpile"}}}}},
    {"type": "CustomerTaker"}]})");
  // This object has a container, but its player side takes items out instead of putting them in,
  // so the check gets past the null case and fails on the kind, and no slot type is reported.
  CustomerTaker* onTaker = Make(pile)->GetComponent<CustomerTaker>();
  EXPECT_FALSE(onTaker->IsValidContainer(error));
  EXPECT_EQ(error, "Container not exist ContainerPlayerPutter");
  EXPECT_EQ(onTaker->GetSlotType(), nullptr);
}

}  // namespace
}  // namespace customers_test
