// The sources that create goods: a creatable container's spawn, start packs and regrowing
// sources.
#include <gtest/gtest.h>

#include "game/interactions/creatable_items_container.h"
#include "game/interactions/restorable_items.h"
#include "game/interactions/start_items_pack.h"
#include "game/saving/item_maker_save.h"
#include "game/saving/start_items_pack_save.h"
#include "saving/binder/codec.h"
#include "tests/game/common/fake_openable_content.h"
#include "tests/game/interactions/interactions_fixture.h"

namespace interactions_test {
namespace {

using corvane::Saving::Runtime::Value;
using Game::Scripts::Runtime::IOpenableContent;
using Game::Scripts::Runtime::Interactions::CreatableItemsContainer;
using Game::Scripts::Runtime::Interactions::ItemMakerSave;
using Game::Scripts::Runtime::Interactions::RestorableItems;
using Game::Scripts::Runtime::Interactions::StartItemsPack;
using Game::Scripts::Runtime::Interactions::StartItemsPackSave;

// Source builds the JSON of one milk fixture with its own stockpile. The type string decides which
// component the JSON creates and T decides which one is looked up, so both must name the same
// class.
class ItemSourcesTest : public InteractionsTest {
 protected:
  template <class T>
  T* Source(const std::string& type, int capacity, const std::string& more = "", float x = 0) {
    // The text in more lands among the component's own fields. The id is "source" on every call,
    // so a test that places several tells them apart by x and by the returned pointer.
    GameObject* o = Place(Fixture("source", x, capacity, Creatable(type, "source", "test/Items.Milk", more)));
    return o->GetComponent<T>();
  }
};

TEST_F(ItemSourcesTest, ASpawnGrowsInItsSlotOrFliesInFromItsPoint) {
  auto* grows = Source<CreatableItemsContainer>("CreatableItemsContainer", 2);
  inv::WorldItem* item = grows->SpawnItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ItemType(), milk);
  // Without _tweenFrom the item is in its slot at once but at scale zero. It counts as stock
  // before it has grown, and 0.35 s is enough to reach the stockpile's item size.
  EXPECT_NEAR(item->GetTransform().LocalScale().x, 0, 1e-5f);
  Run(0.35f);
  EXPECT_NEAR(item->GetTransform().LocalScale().x, grows->Stockpile()->ItemSize(), 1e-4f);
  EXPECT_NE(grows->SpawnItem(), nullptr);
  // Capacity is 2, so the third request returns null and leaves the count at two. A caller has to
  // check the result.
  EXPECT_EQ(grows->SpawnItem(), nullptr);  // full
  EXPECT_EQ(grows->Stockpile()->ContainsCount(), 2);

  // With _tweenFrom (here the fixture's panel point, at x 10, y 2) the new item flies in.
  GameObject* o = Place(Fixture("flier", 10, 2, Creatable("CreatableItemsContainer", "flier", "test/Items.Milk",
                                                       R"("_tweenFrom": {"enabled": true, "value": {"object": "flier_panel_point"}})")));
  auto* flies = o->GetComponent<CreatableItemsContainer>();
  inv::WorldItem* flying = flies->SpawnItem();
  // No frame has run since the spawn, so the item is still exactly at its starting point.
  EXPECT_TRUE(flying->IsFlying());
  EXPECT_NEAR(flying->GetTransform().Position().x, 10, 1e-4f);
  EXPECT_NEAR(flying->GetTransform().Position().y, 2, 1e-4f);
}

TEST_F(ItemSourcesTest, AStartPackFillsOnceUpToItsRoomAndNotAgainOnceReceived) {
  // Ten are asked for and there are eight cells, so the pack creates min(10, 8) = 8 and the other
  // two are never made.
  auto* pack = Source<StartItemsPack>("StartItemsPack", 8, R"("_guid": "crate", "count": 10)");
  EXPECT_EQ(pack->GetGUID(), "crate");
  pack->LoadDefault();
  EXPECT_EQ(CountOf(pack->Stockpile(), milk), 8);
  Value saved = pack->ExtractSave();
  ASSERT_NE(saved.TryGet<StartItemsPackSave>(), nullptr);
  EXPECT_TRUE(saved.TryGet<StartItemsPackSave>()->isReceived);

  // The record from the filled pack serves as the first case. Each case loads it into a fresh,
  // empty pack, so created is the whole stock afterwards.
  struct Case {
    const char* name;
    Value record;
    int created;
  } cases[] = {
      {"received", saved, 0},
      {"a pack record not received", Value::Of(StartItemsPackSave{}), 8},
      {"a record of another kind", Value::Of(ItemMakerSave{}), 8},
  };
  float x = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* restored = Source<StartItemsPack>("StartItemsPack", 8, R"("_guid": "crate", "count": 10)", x);
    x += 5;
    // TryLoad accepts all three records. One of another kind counts as no record, and the pack
    // fills as it does by default, unlike ItemsMaker, which returns false for it.
    EXPECT_TRUE(restored->TryLoad(c.record));
    EXPECT_EQ(restored->Stockpile()->ContainsCount(), c.created);
  }
}

TEST_F(ItemSourcesTest, ARegrowingSourceRefillsToCapacityOneAtATimeAndStops) {
  auto* tree = Source<RestorableItems>("RestorableItems", 3, R"("_restoreDuration": 3)");
  // It belongs to no content: it starts growing at its first frame.
  Step();
  EXPECT_TRUE(tree->IsRestoring());
  Run(2.9f);
  EXPECT_EQ(tree->Stockpile()->ContainsCount(), 0);
  // The two runs straddle the 3 s mark: nothing at 2.9 s, one item by 3.1 s.
  Run(0.2f);
  EXPECT_EQ(tree->Stockpile()->ContainsCount(), 1);
  Run(6);
  EXPECT_EQ(tree->Stockpile()->ContainsCount(), 3);
  EXPECT_FALSE(tree->IsRestoring());
  // Two more whole durations pass with no change, so the count stops at the capacity of 3.
  Run(6);
  EXPECT_EQ(tree->Stockpile()->ContainsCount(), 3);
  // Taking one starts a three-second regrow that refills it.
  Take(tree->Stockpile(), 1);
  // The removal itself restarts the growth, before another frame runs.
  EXPECT_TRUE(tree->IsRestoring());
  Run(2.9f);
  EXPECT_EQ(tree->Stockpile()->ContainsCount(), 2);
  Run(0.2f);
  EXPECT_EQ(tree->Stockpile()->ContainsCount(), 3);
  EXPECT_FALSE(tree->IsRestoring());
}

TEST_F(ItemSourcesTest, ARegrowingSourceOfClosedContentWaitsForTheOpening) {
  testing_support::FakeOpenableContent content;
  auto* sacks = Source<RestorableItems>("RestorableItems", 3, R"("_restoreDuration": 1)");
  // The content has to be attached before the first frame, because a source without content starts
  // growing there.
  sacks->OnContentLoaded(&content);
  Run(3);
  EXPECT_FALSE(sacks->IsRestoring());
  EXPECT_EQ(sacks->Stockpile()->ContainsCount(), 0);
  content.opened = true;
  sacks->OnContentOpened();
  // The second is counted from the opening. Had the three closed seconds counted, the stockpile
  // would be full by now.
  Run(1.1f);
  EXPECT_EQ(sacks->Stockpile()->ContainsCount(), 1);
}

}  // namespace
}  // namespace interactions_test
