// The pointed layout: points in priority order, no compaction.
#include <gtest/gtest.h>

#include "game/inventory/pointed_stockpiles.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

class PointedStockpilesTest : public InventoryTest {
 protected:
  // The base SetUp comes first because it makes the item types. The points sit at local (0, 0, 0),
  // (1, 0.1, 0) and (2, 0.2, 0) under a tray at height 1, so item heights and point heights can be
  // told apart.
  void SetUp() override {
    InventoryTest::SetUp();
    GameObject* o = GameObject::Create("tray");
    o->GetTransform().SetPosition({0, 1, 0});
    for (int i = 0; i < 3; ++i) {
      points.push_back(GameObject::Create("P" + std::to_string(i + 1), o));
      points.back()->GetTransform().SetLocalPosition({static_cast<float>(i), 0.1f * static_cast<float>(i), 0});
    }
    tray = o->AddComponent<PointedStockpiles>();
    tray->SetPoints(points);
  }

  std::vector<GameObject*> points;
  PointedStockpiles* tray = nullptr;
};

TEST_F(PointedStockpilesTest, TheNextItemTakesTheFirstFreePointAndExtractionTheLastMatchingOne) {
  WorldItem* a = NewItem(apple, {}, "A");
  WorldItem* b = NewItem(milk, {}, "B");
  WorldItem* c = NewItem(apple, {}, "C");
  for (WorldItem* i : {a, b, c}) tray->AddItem(i, true);
  EXPECT_TRUE(tray->IsFull());
  WorldItem* out = nullptr;
  ASSERT_TRUE(tray->ExtractItem(out, TypeOf(milk)));
  EXPECT_EQ(out, b);  // P2 is free now; P3 keeps C
  EXPECT_EQ(tray->ItemAt(2), c);
  WorldItem* d = NewItem(milk, {}, "D");
  // The freed middle point comes before any later one, so D goes to P2, index 1, and C is not
  // moved to close the gap.
  tray->AddItem(d, true);
  EXPECT_EQ(tray->ItemAt(1), d);
  EXPECT_EQ(d->GetGameObject()->Parent(), points[1]);
  ExpectNear(d->GetTransform().LocalPosition(), Vector3::Zero());
  // A null type matches any item, and the last occupied point decides: C on P3, although D was
  // added later.
  ASSERT_TRUE(tray->ExtractItem(out, nullptr));
  EXPECT_EQ(out, c);
  std::vector<std::string> ids;
  tray->ExtractItemsIds(ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"apple", "milk"}));
}

TEST_F(PointedStockpilesTest, EmptyAndFullTraysLogWithTheStockpileAsContext) {
  WorldItem* out = nullptr;
  EXPECT_FALSE(tray->ExtractItem(out, nullptr));
  // Three adds fill the points and the fourth is refused, so the log holds one error from the
  // empty extraction and one from here.
  for (int i = 0; i < 4; ++i) tray->AddItem(NewItem(apple), true);
  ASSERT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"Nothing to extract!", "No free space in stockpile!"}));
  EXPECT_EQ(log.Lines().back().context, "tray");
  EXPECT_EQ(tray->ContainsCount(), 3);
}

TEST_F(PointedStockpilesTest, AJumpDetachesTheItemAndParentsItUnderItsPointOnArrival) {
  GameObject* hand = GameObject::Create("hand");
  WorldItem* item = NewItem(apple, {4, 0, 0});
  item->GetGameObject()->SetParent(hand);
  tray->AddItem(item, false);
  // Unlike the grid, which leaves a thrown item under its old parent until it lands, this layout
  // detaches it when the jump starts.
  EXPECT_EQ(item->GetGameObject()->Parent(), nullptr);
  Run(1.0f);
  EXPECT_EQ(item->GetGameObject()->Parent(), points[0]);
  ExpectNear(item->GetTransform().Position(), points[0]->GetTransform().Position());
}

TEST_F(PointedStockpilesTest, TheUpperPointUsesTheHighestItem) {
  for (int i = 0; i < 3; ++i) tray->AddItem(NewItem(apple), true);
  // Items sit at their points' origins: the point's own offsets do not count.
  ExpectNear(tray->GetUpperPoint(), {0, 1, 0});
  tray->ItemAt(2)->GetTransform().SetLocalPosition({0.3f, 0.6f, 0});
  // X is the mean of the items' local positions, 0.3 / 3 = 0.1; the height is the highest one,
  // 0.6, above the tray's 1.
  ExpectNear(tray->GetUpperPoint(), {0.1f, 1.6f, 0});
}

TEST_F(PointedStockpilesTest, AMissingOrRepeatedPointIsAnAuthoringError) {
  auto* other = GameObject::Create("other")->AddComponent<PointedStockpiles>();
  try {
    // The index in the message counts from 0 and marks the repeat, not the first listing.
    other->SetPoints({points[0], points[1], points[0]});
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "PointedStockpiles other: point 2 (P1) is listed twice.");
  }
  EXPECT_THROW(other->SetPoints({points[0], nullptr}), engine::ArgumentException);
}

}  // namespace
}  // namespace inventory_test
