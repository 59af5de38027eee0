// The grid layout: fill orders, cell positions, adding, extraction with compaction, moving
// cells and the upper point.
#include <gtest/gtest.h>

#include "engine/fields_json.h"
#include "game/inventory/grid_stockpile.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

// NewGrid's listener writes each change into changes as a sign and the object's name, such as
// "+A", in the order the events came.
class GridStockpileTest : public InventoryTest {
 protected:
  // The size and order are set while the object is inactive, so the grid is already configured
  // when it first becomes active. The defaults give 2 * 4 * 2 = 16 cells of 0.15 by 0.1 by 0.1.
  GridStockpile* NewGrid(Vector3Int size = {2, 4, 2}, GridFillOrder order = GridFillOrder::XYZ) {
    GameObject* o = GameObject::Create("shelf");
    o->SetActive(false);
    auto* grid = o->AddComponent<GridStockpile>();
    grid->Configure(order, size, {0.15f, 0.1f, 0.1f}, nullptr);
    o->SetActive(true);
    grid->onChangedItems.Add([this](bool added, WorldItem* item) { changes.push_back((added ? "+" : "-") + item->GetGameObject()->Name()); });
    return grid;
  }
  std::vector<Vector3Int> Occupied(GridStockpile& grid) {
    std::vector<Vector3Int> out;
    for (StockpileElement* e : grid.EnumerateItems()) out.push_back(e->positionInGrid);
    return out;
  }

  std::vector<std::string> changes;
};

// The letters of an order name the loops from the outside in, so the last letter's axis changes
// fastest. YZX steps x first, then z, then y: (0,0,0), (1,0,0), (0,0,1), (1,0,1), (0,1,0).
TEST_F(GridStockpileTest, SixFillOrdersWalkTheAxesFromOutermostToInnermost) {
  using V = Vector3Int;
  struct Case {
    GridFillOrder order;
    std::vector<V> first;
  };
  const Case cases[] = {
      {GridFillOrder::XYZ, {V{0, 0, 0}, V{0, 0, 1}, V{0, 1, 0}, V{0, 1, 1}, V{1, 0, 0}}},
      {GridFillOrder::XZY, {V{0, 0, 0}, V{0, 1, 0}, V{0, 0, 1}, V{0, 1, 1}, V{1, 0, 0}}},
      {GridFillOrder::YXZ, {V{0, 0, 0}, V{0, 0, 1}, V{1, 0, 0}, V{1, 0, 1}, V{0, 1, 0}}},
      {GridFillOrder::YZX, {V{0, 0, 0}, V{1, 0, 0}, V{0, 0, 1}, V{1, 0, 1}, V{0, 1, 0}}},
      {GridFillOrder::ZXY, {V{0, 0, 0}, V{0, 1, 0}, V{1, 0, 0}, V{1, 1, 0}, V{0, 0, 1}}},
      {GridFillOrder::ZYX, {V{0, 0, 0}, V{1, 0, 0}, V{0, 1, 0}, V{1, 1, 0}, V{0, 0, 1}}},
  };
  for (const Case& c : cases) {
    auto all = EnumerateGridInOrder(c.order, {2, 2, 2}, {});
    ASSERT_EQ(all.size(), 8u);
    // Five cells are enough to tell the orders apart: in a 2 by 2 by 2 grid the second shows the
    // innermost axis, the third the middle one and the fifth the outermost.
    EXPECT_EQ(std::vector<V>(all.begin(), all.begin() + 5), c.first) << static_cast<int>(c.order);
  }
  // Each inner loop starts again at the offset's component on its own axis.
  EXPECT_EQ(EnumerateGridInOrder(GridFillOrder::XYZ, {2, 2, 2}, {1, 0, 1}), (std::vector<V>{{1, 0, 1}, {1, 1, 1}}));
}

// With XYZ and a size of (2, 4, 2) the cell (x, y, z) has the index x * 8 + y * 2 + z, so index 7
// is (0, 3, 1) and index 8 is the first cell with x = 1.
TEST_F(GridStockpileTest, ADefaultGridTakesSixteenItemsInFillOrderAndRefusesTheSeventeenth) {
  GridStockpile* grid = NewGrid();
  for (int i = 0; i < 16; ++i) grid->AddItem(NewItem(apple, {}, "a" + std::to_string(i)), true);
  auto cells = Occupied(*grid);
  ASSERT_EQ(cells.size(), 16u);
  EXPECT_EQ(cells[1], (Vector3Int{0, 0, 1}));
  EXPECT_EQ(cells[2], (Vector3Int{0, 1, 0}));
  EXPECT_EQ(cells[7], (Vector3Int{0, 3, 1}));
  EXPECT_EQ(cells[8], (Vector3Int{1, 0, 0}));
  EXPECT_TRUE(grid->IsFull());
  changes.clear();
  WorldItem* extra = NewItem(apple, {4, 4, 4}, "extra");
  grid->AddItem(extra, true);
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"No free space in stockpile!"}));
  EXPECT_EQ(grid->ContainsCount(), 16);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(extra->GetGameObject()->Parent(), nullptr);
  ExpectNear(extra->GetTransform().Position(), {4, 4, 4});
}

// X is centred, (x - 0.5) * 0.15 for two cells, while y and z are (n + 0.5) * 0.1. Cell (1, 3, 1)
// is therefore at (0.075, 0.35, 0.15).
TEST_F(GridStockpileTest, CellsAreCentredAlongXAndGrowUpAndAlongZFromTheRoot) {
  GridStockpile* grid = NewGrid();
  ExpectNear(grid->GetLocalPositionForItem({0, 0, 0}), {-0.075f, 0.05f, 0.05f});
  ExpectNear(grid->GetLocalPositionForItem({1, 3, 1}), {0.075f, 0.35f, 0.15f});
  ExpectNear(grid->GetLocalPositionForItem({0, 2, 0}), {-0.075f, 0.25f, 0.05f});
  // The root's transform carries the cells, read when asked.
  grid->GetTransform().SetPosition({1, 2, 3});
  grid->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  ExpectNear(grid->GetWorldPositionForItem({1, 3, 1}), Vector3{1, 2, 3} + Quaternion::Euler(0, 90, 0) * Vector3{0.075f, 0.35f, 0.15f});
}

TEST_F(GridStockpileTest, PlacingAtOnceParentsTheItemInItsCellAndAJumpParentsItOnArrival) {
  GridStockpile* grid = NewGrid();
  grid->GetTransform().SetPosition({0, 1, 0});
  WorldItem* placed = NewItem(apple, {5, 5, 5});
  grid->AddItem(placed, true);
  EXPECT_EQ(placed->GetGameObject()->Parent(), grid->GetGameObject());
  ExpectNear(placed->GetTransform().LocalPosition(), {-0.075f, 0.05f, 0.05f});
  EXPECT_FALSE(placed->IsFlying());

  GameObject* hand = GameObject::Create("hand");
  WorldItem* thrown = NewItem(apple, {3, 0, 0});
  thrown->GetGameObject()->SetParent(hand);
  grid->AddItem(thrown, false);
  // The event for the thrown item comes with AddItem itself, while the item is still in the air
  // under its old parent.
  EXPECT_EQ(changes, (std::vector<std::string>{"+item", "+item"}));
  EXPECT_EQ(thrown->GetGameObject()->Parent(), hand);
  EXPECT_TRUE(thrown->IsFlying());
  Run(1.0f);
  EXPECT_EQ(thrown->GetGameObject()->Parent(), grid->GetGameObject());
  ExpectNear(thrown->GetTransform().Position(), grid->GetWorldPositionForItem({0, 0, 1}));
}

// A, B and C fill (0,0,0), (0,0,1) and (0,1,0). Taking C leaves no gap, so adding it again puts it
// back in the same cell; taking B leaves one, which C must close.
TEST_F(GridStockpileTest, FilteredExtractionTakesTheLastMatchAndLaterItemsMoveBackByOneCell) {
  GridStockpile* grid = NewGrid();
  WorldItem* a = NewItem(apple, {}, "A");
  WorldItem* b = NewItem(milk, {}, "B");
  WorldItem* c = NewItem(apple, {}, "C");
  for (WorldItem* i : {a, b, c}) grid->AddItem(i, true);
  WorldItem* out = nullptr;
  ASSERT_TRUE(grid->ExtractItem(out, TypeOf(apple)));
  EXPECT_EQ(out, c);
  grid->AddItem(c, true);
  ASSERT_TRUE(grid->ExtractItem(out, TypeOf(milk)));
  EXPECT_EQ(out, b);
  // Closing the gap raises no event of its own: the list ends with the extraction of B.
  EXPECT_EQ(changes, (std::vector<std::string>{"+A", "+B", "+C", "-C", "+C", "-B"}));
  // C is now in B's former cell and flies there in a straight line.
  EXPECT_EQ((*grid)[Vector3Int(0, 0, 1)].component.Get(), c);
  EXPECT_TRUE((*grid)[Vector3Int(0, 1, 0)].empty());
  EXPECT_TRUE(c->IsFlying());
  Vector3 from = c->GetTransform().Position();
  Vector3 to = grid->GetWorldPositionForItem({0, 0, 1});
  Run(0.1f);
  Vector3 mid = c->GetTransform().Position();
  // The two legs add up to the direct distance only if the midway position lies on the line
  // between the cells; an arc would make the sum longer.
  EXPECT_NEAR(Vector3::Distance(from, mid) + Vector3::Distance(mid, to), Vector3::Distance(from, to), 1e-4f);
  Run(0.2f);
  ExpectNear(c->GetTransform().Position(), to);
  // An extracted item keeps its pose and parent.
  EXPECT_EQ(b->GetGameObject()->Parent(), grid->GetGameObject());
  EXPECT_FALSE(grid->ExtractItem(out, TypeOf(milk)));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
}

TEST_F(GridStockpileTest, TypeQueriesAndSavedIdsFollowTheFillOrder) {
  GridStockpile* grid = NewGrid();
  EXPECT_FALSE(grid->ExistItemType(TypeOf(apple)));
  for (auto* type : {milk, apple, milk}) grid->AddItem(NewItem(type), true);
  // The ids are appended to what the list already holds, and despite its name the call takes no
  // items out: the type query after it still finds apples.
  std::vector<std::string> ids{"kept"};
  grid->ExtractItemsIds(ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"kept", "milk", "apple", "milk"}));
  EXPECT_TRUE(grid->ExistItemType(TypeOf(apple)));
  EXPECT_FALSE(grid->ExistItemType(nullptr));
  WorldItem* any = nullptr;
  // A null type matches any item here, although ExistItemType answers false for null just above.
  // The last item in fill order, the second milk, comes out.
  ASSERT_TRUE(grid->ExtractItem(any, nullptr));
  EXPECT_EQ(any->ItemType(), milk);
}

TEST_F(GridStockpileTest, MovingACellNeedsAnItemAtTheSourceAndRoomAtTheTarget) {
  GridStockpile* grid = NewGrid();
  grid->AddItem(NewItem(apple), true);
  grid->AddItem(NewItem(apple), true);
  try {
    grid->MoveElement({1, 0, 0}, {1, 1, 0});
    FAIL();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "No element at position (1, 0, 0).");
  }
  try {
    grid->MoveElement({0, 0, 0}, {0, 0, 1});
    FAIL();
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Element at position (0, 0, 1) is occupied.");
  }
  // The item at (0, 0, 1) can still be moved, so the refused moves changed nothing. A move does
  // not compact: the free cells before (1, 3, 1) stay free.
  grid->MoveElement({0, 0, 1}, {1, 3, 1});
  EXPECT_EQ(Occupied(*grid), (std::vector<Vector3Int>{{0, 0, 0}, {1, 3, 1}}));
}

TEST_F(GridStockpileTest, TheUpperPointIsAboveTheMiddleOfThePileAtItsTopLayer) {
  GridStockpile* grid = NewGrid();
  grid->GetTransform().SetPosition({10, 0, 0});
  for (int i = 0; i < 3; ++i) grid->AddItem(NewItem(apple), true);  // (0,0,0), (0,0,1), (0,1,0)
  // The x and z are the means over the three items; the height is the centre of the top layer in
  // use, (1 + 0.5) * 0.1 = 0.15, not its upper edge.
  ExpectNear(grid->GetUpperPoint(), {10 - 0.075f, 0.15f, (0.05f + 0.15f + 0.05f) / 3});
}

TEST_F(GridStockpileTest, TheItemSizeScalesCellsAndItems) {
  GameObject* o = GameObject::Create("big");
  o->SetActive(false);
  auto* grid = o->AddComponent<GridStockpile>();
  engine::Json fields = {{"_changeItemsSize", 2.0}, {"_gridSize", {2, 1, 1}}};
  struct Ctx : engine::LoadContext {
    engine::Object* Resolve(const engine::Json&) override { return nullptr; }
  } ctx;
  engine::FieldList<GridStockpile> list;
  GridStockpile::DeclareFields(list);
  engine::LoadFields(list.Infos(), grid, fields, ctx);
  o->SetActive(true);
  WorldItem* item = NewItem(apple);
  grid->AddItem(item, true);
  // Doubled cells are 0.3 by 0.2 by 0.2, so the first centre is at (0 - 0.5) * 0.3 = -0.15 along x
  // and 0.5 * 0.2 = 0.1 along y and z.
  ExpectNear(item->GetTransform().LocalPosition(), {-0.15f, 0.1f, 0.1f});
  ExpectNear(item->GetTransform().LocalScale(), {2, 2, 2});
  EXPECT_EQ(grid->Capacity(), 2);
}

}  // namespace
}  // namespace inventory_test
