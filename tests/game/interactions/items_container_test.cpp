/*
 * Moves goods between the player's carried stack and a container's stockpile and checks when each
 * transfer starts, stops or is refused. A taker empties the stockpile into the stack and a putter
 * does the reverse, one item per delay for as long as the detector holds the container active.
 * Tests place a fixture, fill it and then create the carrier, either inside the zone so that
 * physics registers it, or far away so that the test registers it by hand. The detector, the
 * carried stack, the log and the canvas come from the base fixture and are shared by all
 * containers of a test.
 */
#include <gtest/gtest.h>

#include "game/interactions/container_player_putter.h"
#include "game/interactions/container_player_taker.h"
#include "game/interactions/items_container.h"
#include "tests/game/common/fake_openable_content.h"
#include "tests/game/interactions/interactions_fixture.h"

namespace interactions_test {
namespace {

using Game::Scripts::Runtime::IOpenableContent;
using Game::Scripts::Runtime::Interactions::ContainerPlayerPutter;
using Game::Scripts::Runtime::Interactions::ContainerPlayerTaker;
using Game::Scripts::Runtime::Interactions::ItemsContainer;

// Purchasable content that the test opens.
using FakeContent = testing_support::FakeOpenableContent;

class ItemsContainerTest : public InteractionsTest {
 protected:
  // The last argument is the JSON that Putter or Taker produced. It names the stockpile by id, so
  // it must be built with the same id as the one given here.
  ItemsContainer* Container(const std::string& id, float x, int capacity, const std::string& container) {
    GameObject* o = Place(Fixture(id, x, capacity, container));
    return o->GetComponent<ItemsContainer>();
  }
  void StepUntilActive(ItemsContainer* container) {
    // Ten frames are the limit, so a zone that never registers fails the test instead of hanging
    // it. The ASSERT leaves only this helper; the calling test goes on after a failure.
    for (int i = 0; i < 10 && !detector->IsActive(container); ++i) Step();
    ASSERT_TRUE(detector->IsActive(container));
  }
  // This overload hides the base class's Fill, so the call inside has to be qualified.
  static void Fill(ItemsContainer* container, inv::WorldItemTypeProperty* type, int count) {
    InteractionsTest::Fill(container->ContainerStockpile(), type, count);
  }
};

TEST_F(ItemsContainerTest, ADetectorCycleMovesOneItemPerDelayThenCompletesUntilTheNextChange) {
  ItemsContainer* tray = Container("tray", 0, 6, Taker("tray"));
  Fill(tray, apple, 3);
  MakeCarrier(0);
  // The zone registers at a physics step; the first item moves at the end of that frame.
  StepUntilActive(tray);
  EXPECT_EQ(carried->ContainsCount(), 1);
  EXPECT_EQ(tray->ContainerStockpile()->ContainsCount(), 2);
  Run(0.1f);
  EXPECT_EQ(carried->ContainsCount(), 2);
  Run(0.1f);
  EXPECT_EQ(carried->ContainsCount(), 3);
  // The tray is empty: the next check fails and the interaction completes.
  Run(0.15f);
  EXPECT_FALSE(detector->IsActive(tray));
  EXPECT_FALSE(tray->IsInteracting(character));
  // Nothing happens while nothing changes.
  Run(1);
  EXPECT_FALSE(detector->IsActive(tray));
  EXPECT_EQ(carried->ContainsCount(), 3);
  // A new good on the tray is an accessibility change: the player standing there takes it.
  Fill(tray, milk, 1);
  // The change activates the container inside Fill itself, but the item still moves only with the
  // next frame.
  EXPECT_TRUE(detector->IsActive(tray));
  Step();
  EXPECT_EQ(carried->ContainsCount(), 4);
  EXPECT_EQ(CountOf(carried, milk), 1);
}

TEST_F(ItemsContainerTest, AShelfWithOneFreeCellTakesOneItemAndCompletes) {
  ItemsContainer* shelf = Container("shelf", 0, 4, Putter("shelf", "test/Items.Apple"));
  Fill(shelf, apple, 3);
  MakeCarrier(0);
  Carry(apple, 5);
  StepUntilActive(shelf);
  EXPECT_EQ(shelf->ContainerStockpile()->ContainsCount(), 4);
  EXPECT_EQ(carried->ContainsCount(), 4);
  // Three apples on four cells leave room for one: the shelf ends at 4 and the stack at 4 of 5.
  // The extra 0.2 s gives the next check time to fail and end the interaction.
  Run(0.2f);
  EXPECT_FALSE(detector->IsActive(shelf));
  EXPECT_EQ(carried->ContainsCount(), 4);
}

TEST_F(ItemsContainerTest, WhatAPutterAccepts) {
  // The shelf starts with shelfItems apples on four cells. With no filter, one apple and two milks
  // all fit into the empty shelf, so both leftovers are 0; with the apple filter, two of each
  // leave the two milks.
  struct Case {
    const char* name;
    const char* filter;
    int apples, milks;  // carried
    int shelfItems;     // of a shelf of 4
    bool can;
    int applesLeft, milksLeft;  // carried after the interaction
  } cases[] = {
      {"filter A, carrying only B", "test/Items.Apple", 0, 3, 0, false, 0, 3},
      {"filter A, carrying both: only A moves", "test/Items.Apple", 2, 2, 0, true, 0, 2},
      {"no filter: any type, last first", "", 1, 2, 0, true, 0, 0},
      {"empty stack", "", 0, 0, 0, false, 0, 0},
      {"full shelf", "test/Items.Apple", 3, 0, 4, false, 3, 0},
  };
  // The carrier stands far from every shelf, so physics registers none of them and each case
  // controls its own interaction.
  MakeCarrier(-20);
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The putter finds its stockpile by id, so each shelf needs an id of its own: shelf0, shelf5
    // and so on.
    std::string id = "shelf" + std::to_string(static_cast<int>(x));
    ItemsContainer* shelf = Container(id, x, 4, Putter(id, c.filter));
    x += 5;
    Fill(shelf, apple, c.shelfItems);
    // The carried stack outlives a case, so what the last one left is drained first and handed
    // back to the pool.
    while (carried->HasItems()) {
      inv::WorldItem* item = nullptr;
      ASSERT_TRUE(carried->ExtractItem(item, nullptr));
      item->ReturnToPool();
    }
    Carry(apple, c.apples);
    Carry(milk, c.milks);
    EXPECT_EQ(shelf->IsCanInteract(character), c.can);
    // The two queries must agree: an interaction is offered exactly when one is possible.
    EXPECT_EQ(shelf->GetAvailableInteract(character) != nullptr, c.can);
    detector->RegisterInteraction(shelf, nullptr);
    Run(1);
    // Ends the interaction whether or not it has completed, so this shelf cannot take goods meant
    // for the next case.
    detector->HardUnregister(shelf);
    EXPECT_EQ(CountOf(carried, apple), c.applesLeft);
    EXPECT_EQ(CountOf(carried, milk), c.milksLeft);
  }
}

TEST_F(ItemsContainerTest, APickupTakerGivesBanknotesToAFullStack) {
  ItemsContainer* pile = Container("pile", 0, 10, Taker("pile", true));
  ItemsContainer* tray = Container("tray", 10, 6, Taker("tray", false));
  Fill(pile, note, 3);
  Fill(tray, apple, 3);
  MakeCarrier(-20, 2);
  // Two milks fill a stack of two, so the ordinary tray has nowhere to put an apple.
  Carry(milk, 2);
  ASSERT_TRUE(inventory->IsFull());
  EXPECT_FALSE(tray->IsCanInteract(character));
  EXPECT_TRUE(pile->IsCanInteract(character));
  detector->RegisterInteraction(pile, nullptr);
  Run(1);
  EXPECT_FALSE(pile->HasItemInContainers());
  // The three notes have left the pile and the stack still counts two, so they take up no room in
  // it.
  EXPECT_EQ(carried->ContainsCount(), 2);
}

TEST_F(ItemsContainerTest, AContainerOfUnopenedContentWaitsForTheOpening) {
  ItemsContainer* shelf = Container("shelf", 0, 4, Putter("shelf", "test/Items.Apple"));
  // Belonging to no content, it shows its panel from the start.
  ASSERT_TRUE(shelf->IsCapacityShown());
  FakeContent content;
  shelf->OnContentLoaded(&content);
  EXPECT_FALSE(shelf->IsCapacityShown());
  MakeCarrier(0);
  Carry(apple, 3);
  Run(1);
  EXPECT_FALSE(shelf->IsCanInteract(character));
  EXPECT_EQ(shelf->ContainerStockpile()->ContainsCount(), 0);
  // Bought: the player already standing there starts at once.
  content.opened = true;
  shelf->OnContentOpened();
  EXPECT_TRUE(detector->IsActive(shelf));
  EXPECT_TRUE(shelf->IsCapacityShown());
  Step();
  EXPECT_EQ(shelf->ContainerStockpile()->ContainsCount(), 1);
  // The panel shown last must be bound to this shelf's stockpile, or it would display the numbers
  // of another one.
  auto* panel = canvas.shown.back()->GetComponent<FakePanel>();
  EXPECT_EQ(panel->stockpile, shelf->ContainerStockpile());
}

TEST_F(ItemsContainerTest, AtATenthOfASecondTenItemsMoveInAboutOneSecond) {
  ItemsContainer* tray = Container("tray", 0, 10, Taker("tray", false, 0.1f));
  Fill(tray, apple, 10);
  // A stack of twelve leaves room for all ten, so only the delay limits the pace.
  MakeCarrier(0, 12);
  StepUntilActive(tray);
  float elapsed = 0;
  // The first item has moved before the clock starts. Frames of 0.01 s can lengthen each of the
  // nine waits by one frame at most: 9 x 0.11 = 0.99 s, within the upper bound.
  while (carried->ContainsCount() < 10 && elapsed < 2) {
    Step(0.01f);
    elapsed += 0.01f;
  }
  // Nine waits after the first move, each ending at the first frame past its 0.1 s.
  EXPECT_GE(elapsed, 0.9f - 1e-3f);
  EXPECT_LE(elapsed, 1.0f);
}

TEST_F(ItemsContainerTest, AContainerWithoutAStockpileSaysSoAndTheOthersWork) {
  Place(R"({"name": "Broken Shelf", "components": [{"type": "ItemsContainer", "fields": {"_playerInteract":
    {"type": "ContainerPlayerPutter", "fields": {}}}}, {"type": "BoxCollider", "fields": {"isTrigger": true,
    "center": [0, 1, -1], "size": [1.6, 2, 2]}}]})");
  EXPECT_TRUE(log.Contains("ItemsContainer Broken Shelf: its player action has no stockpile; it never interacts."));
  ItemsContainer* tray = Container("tray", 0, 6, Taker("tray"));
  Fill(tray, apple, 2);
  MakeCarrier(0);
  Carry(milk, 1);
  Run(0.5f);
  // One milk carried and two apples from the tray make three, so the broken shelf did not stop the
  // working one.
  EXPECT_EQ(carried->ContainsCount(), 3);
}

TEST_F(ItemsContainerTest, OnlyAFilteredPutterNamesAType) {
  ItemsContainer* shelf = Container("shelf", 0, 4, Putter("shelf", "test/Items.Apple"));
  ItemsContainer* anyShelf = Container("any", 5, 4, Putter("any", ""));
  ItemsContainer* tray = Container("tray", 10, 4, Taker("tray"));
  EXPECT_EQ(shelf->GetItemTypeMember(), apple);
  EXPECT_EQ(shelf->GetItemType(), apple->Value().Get());
  // The log is compared as a whole below, so earlier messages have to go first.
  log.Clear();
  EXPECT_EQ(anyShelf->GetItemType(), nullptr);
  EXPECT_EQ(tray->GetItemType(), nullptr);
  // The two nulls have different causes: a putter whose filter is off, and an action that is no
  // putter at all.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Not enabled item filter in ContainerPlayerPutter. Cant extract type!",
                                                   "Interact is not ContainerPlayerPutter. Cant extract type!"}));
  // Fresh items of a type, for those who hand goods out.
  std::vector<inv::WorldItem*> fresh = ItemsContainer::SpawnItem(milk, 3);
  ASSERT_EQ(fresh.size(), 3u);
  EXPECT_EQ(fresh[2]->ItemType(), milk);
  // Neither shows a panel: it would have no good to show.
  EXPECT_FALSE(anyShelf->IsCapacityShown());
  EXPECT_FALSE(tray->IsCapacityShown());
}

}  // namespace
}  // namespace interactions_test
