// Items in flight and stockpile changes allocate nothing once the tween pool is warm.
#include <gtest/gtest.h>

#include "game/inventory/grid_stockpile.h"
#include "tests/game/inventory/inventory_fixture.h"
#include "tests/testing/alloc_counter.h"

namespace inventory_test {
namespace {

class InventoryAllocTest : public InventoryTest {};

TEST_F(InventoryAllocTest, SteadyFramesOfFlightsAllocateNothing) {
  // 500 items, half jumping and half flying straight to targets that move every frame.
  GameObject* target = GameObject::Create("target");
  std::vector<WorldItem*> items;
  for (int i = 0; i < 500; ++i) items.push_back(NewItem(i % 2 ? apple : milk, {static_cast<float>(i % 25), 0, 0}));
  auto fly = [&] {
    const engine::Transform* t = &target->GetTransform();
    for (std::size_t i = 0; i < items.size(); ++i) {
      WorldItem::PositionGetter at = [t] { return t->Position(); };
      WorldItem::RotationGetter facing = [t] { return t->Rotation(); };
      if (i % 2)
        items[i]->JumpTo(at, facing, Vector3::One(), 1.0f, 30.0f, nullptr);
      else
        items[i]->TweenTo(at, facing, Vector3::One(), 30.0f, nullptr);
    }
  };
  fly();
  Steps(20);
  fly();  // every flight restarted: the old tweens go back to the pool
  Steps(20);
  testing_support::AllocationCounter counter;
  for (int frame = 0; frame < 60; ++frame) {
    target->GetTransform().SetPosition({static_cast<float>(frame), 1, 0});
    Step();
  }
  fly();
  Steps(10);
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(InventoryAllocTest, AddingAndExtractingOnAFullGridAllocatesNothing) {
  GameObject* o = GameObject::Create("grid");
  o->SetActive(false);
  auto* grid = o->AddComponent<GridStockpile>();
  grid->Configure(GridFillOrder::YXZ, {4, 4, 4}, {0.2f, 0.2f, 0.2f}, nullptr);
  o->SetActive(true);
  int heard = 0;
  grid->onChangedItems.Add([&heard](bool, WorldItem*) { ++heard; });
  for (int i = 0; i < 64; ++i) grid->AddItem(NewItem(i % 3 ? apple : milk), false);
  auto churn = [&] {
    for (int i = 0; i < 40; ++i) {
      WorldItem* out = nullptr;
      // The first of milk sits early in the fill order: every later item moves back a cell.
      if (!grid->ExtractItem(out, i % 2 ? TypeOf(milk) : nullptr)) continue;
      grid->AddItem(out, false);
      Step();
    }
  };
  churn();
  Steps(60);
  testing_support::AllocationCounter counter;
  churn();
  Steps(30);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(grid->ContainsCount(), 64);
  EXPECT_GT(heard, 64);
}

}  // namespace
}  // namespace inventory_test
