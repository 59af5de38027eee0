/*
 * Checks how the map turns registered shelves and announced goods into shopping lists, how it
 * chooses a cash desk, and how a list tracks its progress. The static draw helpers are tested on
 * plain numbers first. The seeded test then replays a draw with those same helpers, so it proves
 * the order and arguments of the random calls rather than the helpers' arithmetic. The map tests
 * step twice after creating shelves or desks, because these register late, and a shelf is drawn
 * only when its good is announced and it has a free slot.
 */
#include "game/customers/customer_navigation_map.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "tests/game/customers/store_fixture.h"
#include "tests/testing/driver_fixture.h"

namespace customers_test {
namespace {

TEST(CustomerNavigationMapDrawTest, TheCumulativeWeightsPickAndForgetTheDrawnShelf) {
  std::vector<float> c{1, 2, 4};  // weights 1, 1, 2
  // The first entry that reaches the value wins: 2.5 is above 1 and 2 but not above 4, so index 2.
  EXPECT_EQ(CustomerNavigationMap::PickIndex(c, 2.5f), 2);
  // The drawn entry becomes 0 instead of 4 - 2 = 2; left at 2 it would stay in the running for
  // later draws.
  CustomerNavigationMap::RemoveWeight(c, 2, 2);
  EXPECT_EQ(c, (std::vector<float>{1, 2, 0}));
  // An entry equal to the value counts as reached, so 2.0 stops at index 1.
  EXPECT_EQ(CustomerNavigationMap::PickIndex(c, 2.0f), 1);
  EXPECT_EQ(CustomerNavigationMap::PickIndex(c, 0.01f), 0);
  // Entries after the drawn one drop by its weight, 2 - 1 = 1, while the entry already at 0 stays
  // there and does not go negative.
  CustomerNavigationMap::RemoveWeight(c, 0, 1);
  EXPECT_EQ(c, (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(CustomerNavigationMap::PickIndex(c, 0.0f), 1);  // a zero entry is never picked
  // With every weight removed there is nothing to pick, and the answer is -1 rather than an index.
  EXPECT_EQ(CustomerNavigationMap::PickIndex({0, 0}, 0.0f), -1);
}

TEST(CustomerNavigationMapDrawTest, CountsAndCurvesRoundHalvesToEven) {
  struct Case {
    float weight;
    int a;
    int count;
  };
  // The product is rounded, then raised to at least 1: 1.5 x 3 = 4.5 gives 4, 0.5 x 7 = 3.5 gives
  // 4, and 0.2 x 1 rounds to 0 but still asks for 1.
  for (Case c : {Case{1.5f, 1, 2}, Case{1.5f, 3, 4}, Case{1, 1, 1}, Case{0.2f, 1, 1}, Case{2.5f, 1, 2}, Case{0.5f, 7, 4}})
    EXPECT_EQ(CustomerNavigationMap::WantedCount(c.weight, c.a), c.count) << c.weight << " x " << c.a;
  // Curve values round the same way but have no minimum of 1, so -0.5 ends at 0.
  for (auto [value, expected] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {1.4f, 1}, {-0.5f, 0}, {4.5f, 4}}) {
    ProgressionData data;
    // A flat curve gives the same value at every key, which leaves rounding as the only thing
    // under test.
    data._values = engine::AnimationCurve::Linear(0, value, 10, value);
    EXPECT_EQ(data.GetValue(3), expected) << value;
  }
}

class NavigationMapTest : public StoreTest {};

// Three shelves of weights 1, 1, 2: the draw replayed from the seeded generator, with the
// cumulative weights of the algorithm, names the same shelves with the same counts.
TEST_F(NavigationMapTest, ASeededDrawFollowsTheCumulativeWeights) {
  CustomerTaker* a = Shelf("a", -6, "Apple", 2, 1);
  CustomerTaker* b = Shelf("b", -3, "Milk", 2, 1);
  CustomerTaker* c = Shelf("c", 4.5f, "Juice", 2, 2);
  Step();
  Step();  // open shelves register in the frame after their first
  ASSERT_EQ(map->TakersCount(), 3);
  for (const char* type : {"Apple", "Milk", "Juice"}) map->AddAvailableItem(Type(type)->Value().Get());
  for (std::uint32_t seed : {1u, 7u, 42u, 2026u}) {
    // The generator is seeded alike before the real draw and before the replay. The map therefore
    // has to take one float for the shelf and then one integer for the count, per entry; an extra
    // random call or a swapped order shifts every later number.
    engine::Random::InitState(seed);
    ShoppingList list = map->CreateShoppingList(3, 4);
    engine::Random::InitState(seed);
    std::vector<float> cumulative{1, 2, 4};
    std::vector<float> weights{1, 1, 2};
    std::vector<CustomerTaker*> takers{a, b, c};
    ASSERT_EQ(list.Entries().size(), 3u) << seed;
    for (std::size_t draw = 0; draw < 3; ++draw) {
      // The total is the largest entry, not the last: once the third shelf is drawn the array is
      // {1, 2, 0}, and its last entry would leave no range to draw from.
      float maxC = *std::max_element(cumulative.begin(), cumulative.end());
      int i = CustomerNavigationMap::PickIndex(cumulative, engine::Random::Range(0.01f, maxC));
      // The count uses the original weight, so the weights array stays untouched while the
      // cumulative one shrinks.
      int count = CustomerNavigationMap::WantedCount(weights[i], engine::Random::Range(1, 4));
      EXPECT_EQ(list.Entries()[draw].taker.Get(), takers[i]) << seed;
      EXPECT_EQ(list.Entries()[draw].require, count) << seed;
      // Taking the shelf out keeps it from being drawn twice, which matters because a list throws
      // when the same shelf is added again.
      CustomerNavigationMap::RemoveWeight(cumulative, i, weights[i]);
    }
  }
}

// The tutorial's lists: each drawn shelf is wanted max(1, nearest(weight)) times.
TEST_F(NavigationMapTest, OneItemListsWantTheNearestWholeWeightHalvesToEven) {
  Shelf("a", -6, "Apple", 2, 2.5f);
  Shelf("b", -3, "Milk", 2, 1.5f);
  Shelf("c", 4.5f, "Juice", 2, 0.4f);
  Step();
  Step();
  for (const char* type : {"Apple", "Milk", "Juice"}) map->AddAvailableItem(Type(type)->Value().Get());
  for (std::uint32_t seed = 1; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    // The 1 fixes the multiplier, so only the weight decides the count: 2.5 and 1.5 both give 2,
    // and 0.4 rounds to 0 and is raised to 1.
    ShoppingList list = map->CreateShoppingList(3, 1);
    ASSERT_EQ(list.Entries().size(), 3u);
    for (const auto& entry : list.Entries()) {
      const float w = entry.taker->WishWeight();
      EXPECT_EQ(entry.require, w == 2.5f ? 2 : w == 1.5f ? 2 : 1) << w;
    }
  }
}

TEST_F(NavigationMapTest, OnlyShelvesWithAProducedTypeAndAFreeSlotAreDrawn) {
  // Its single slot is taken further down by the holder, which rules this shelf out although
  // apples are produced.
  CustomerTaker* full = Shelf("full", -6, "Apple", 1);
  CustomerTaker* notProduced = Shelf("not_produced", -3, "Flour", 2);
  CustomerTaker* open = Shelf("open", 4.5f, "Juice", 2);
  int added = 0;
  map->onAnyAdded += [&] { ++added; };
  Step();
  Step();
  EXPECT_EQ(added, 3);
  // Registration does not look at the good: the flour shelf is in the map and raised the event
  // too, and only the draw passes over it.
  EXPECT_EQ(map->CustomerTakers()[1].Get(), notProduced);
  map->AddAvailableItem(Type("Juice")->Value().Get());  // announced again: raised again
  EXPECT_EQ(added, 4);
  EXPECT_EQ(map->ExpectedCustomersCount(), 3);  // two shelves with a produced type
  Customer* holder = Spawn({{full, 1}});
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    ShoppingList list = map->CreateShoppingList(3, 3);
    // Three entries were asked for but one shelf qualifies, so the list comes out shorter instead
    // of repeating a shelf.
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].taker.Get(), open);
  }
  (void)holder;
}

TEST_F(NavigationMapTest, TheNearestDeskIsTheOneAtTheClosestHeightFirstRegisteredOnATie) {
  EXPECT_EQ(map->GetNearestCashDeskOnFloor({0, 0, 0}), nullptr);
  CashDesk* upper = Desk("upper", 3.5f, 4);
  Step();
  Step();  // open desks register in the frame after their first
  EXPECT_EQ(map->GetNearestCashDeskOnFloor({0, 0, 0}), upper);  // a single desk always
  CashDesk* ground = Desk("ground", -10, 0);
  CashDesk* groundToo = Desk("ground_too", 10, 0);
  Step();
  Step();
  map->AddObject(ground);  // once only
  EXPECT_EQ(map->CashDesksCount(), 3u);
  EXPECT_EQ(map->GetNearestCashDeskOnFloor({-12, 0, 0}), ground);
  // Only height counts: both ground desks are 0.2 away in height, so the earlier one wins even
  // though the other is much closer along x.
  EXPECT_EQ(map->GetNearestCashDeskOnFloor({12, 0.2f, 0}), ground);  // a tie: the first registered
  EXPECT_NE(map->GetNearestCashDeskOnFloor({12, 0, 0}), groundToo);
  EXPECT_EQ(map->GetNearestCashDeskOnFloor({8, 4, 0}), upper);
  // The switch lies halfway between the floors: at 2.1 the upper desk is 1.9 away and the ground
  // ones 2.1.
  EXPECT_EQ(map->GetNearestCashDeskOnFloor({8, 2.1f, 0}), upper);
}

TEST_F(NavigationMapTest, ClearForgetsShelvesDesksAndTheDoorButKeepsAnnouncedTypes) {
  Shelf("s", -6, "Apple");
  Desk("d", -10);
  Step();
  Step();
  ASSERT_EQ(map->TakersCount(), 1);
  ASSERT_EQ(map->CashDesksCount(), 1u);
  map->SetLevelExitPoint(engine::GameObject::Create("door"));
  map->Clear();
  EXPECT_EQ(map->TakersCount(), 0);
  EXPECT_EQ(map->CashDesksCount(), 0u);
  EXPECT_EQ(map->LevelExitPoint(), nullptr);
  EXPECT_TRUE(map->IsAvailableItem(Type("Apple")->Value().Get()));
  // No new announcement follows, so this shelf becomes available only because Clear kept the apple
  // type.
  Shelf("again", -3, "Apple");
  Step();
  Step();
  EXPECT_TRUE(map->HasAvailableTakers());
}

class ShoppingListTest : public testing_support::DriverTest {};

TEST_F(ShoppingListTest, TheRequiredShelfIsTheFirstUnfinishedInListOrder) {
  auto* a = engine::GameObject::Create("a")->AddComponent<CustomerTaker>();
  auto* b = engine::GameObject::Create("b")->AddComponent<CustomerTaker>();
  ShoppingList list;
  list.AddTaker(a, 1);
  list.AddTaker(b, 2);
  // The refused call leaves the first requirement at 1, as the single Increment below is enough to
  // complete it.
  EXPECT_THROW(list.AddTaker(a, 3), engine::ArgumentException);
  EXPECT_EQ(list.GetRequireTaker(), a);
  list.Increment(a);
  EXPECT_TRUE(list.IsCompletedRequire(a));
  EXPECT_EQ(list.GetRequireTaker(), b);
  list.Increment(b);
  EXPECT_FALSE(list.IsCompletedList());
  list.Increment(b);
  EXPECT_TRUE(list.IsCompletedList());
  EXPECT_EQ(list.GetRequireCompletedValue(b), 2);
  // A completed list throws here instead of returning null, so callers need to ask IsCompletedList
  // first.
  EXPECT_THROW((void)list.GetRequireTaker(), engine::InvalidOperationException);
}

}  // namespace
}  // namespace customers_test

namespace customers_test {
namespace {

// A source that belongs to no purchasable content announces its good at its first frame.
TEST_F(NavigationMapTest, AnOpenSourceAnnouncesItsGoodToCustomers) {
  const auto* flour = Type("Flour")->Value().Get();
  ASSERT_FALSE(map->IsAvailableItem(flour));  // the level sells no flour
  Shelf("flour", 4.5f, "Flour");
  Step();
  Step();
  // The shelf alone is not enough: it has registered, but nobody has announced flour yet.
  EXPECT_FALSE(map->HasAvailableTakers());
  // The press names itself by id, so its container and the container's player taker share one
  // GridStockpile; the navigation asset is where it announces flour.
  Json press = {{"id", "press"},
                {"name", "Press Output"},
                {"components",
                 {{{"type", "GridStockpile"}, {"fields", {{"_gridSize", {3, 2, 1}}}}},
                  {{"type", "CreatableItemsContainer"},
                   {"fields",
                    {{"_playerInteract",
                      {{"type", "ContainerPlayerTaker"},
                       {"fields", {{"postInteractionDelay", {{"value", 0.1}}}, {"stockpile", Ref("press", "GridStockpile")}}}}},
                     {"_createItem", Asset("goods/LevelItems.Flour")},
                     {"_stockpile", Ref("press", "GridStockpile")},
                     {"_customerNavigation", {{"enabled", true}, {"value", Asset("customers/level_01_navigation")}}}}}}}}};
  Make(press);
  Step();
  Step();
  EXPECT_TRUE(map->IsAvailableItem(flour));
  EXPECT_TRUE(map->HasAvailableTakers());
}

}  // namespace
}  // namespace customers_test
