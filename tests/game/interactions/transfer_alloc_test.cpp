// A running transfer moves its items without allocating: once started, every further move
// (a stockpile change and a flight onto the carried stack) allocates nothing.
#include <gtest/gtest.h>

#include "game/interactions/items_container.h"
#include "tests/game/interactions/interactions_fixture.h"
#include "tests/testing/alloc_counter.h"

namespace interactions_test {
namespace {

using Game::Scripts::Runtime::Interactions::ItemsContainer;

class TransferAllocTest : public InteractionsTest {};

TEST_F(TransferAllocTest, ItemMovesOfARunningTransferAllocateNothing) {
  auto* tray = Place(Fixture("tray", 0, 16, Taker("tray", false, 0.05f)))->GetComponent<ItemsContainer>();
  // Warm the tween pool with flights of the same kind.
  MakeCarrier(-20, 16);
  Fill(tray->ContainerStockpile(), apple, 16);
  for (int i = 0; i < 16; ++i) {
    inv::WorldItem* item = nullptr;
    ASSERT_TRUE(tray->ContainerStockpile()->ExtractItem(item, nullptr));
    carried->AddItem(item, false);
  }
  Run(2);
  Take(carried, 16);
  Fill(tray->ContainerStockpile(), apple, 16);
  detector->RegisterInteraction(tray, nullptr);
  Run(0.2f);
  ASSERT_TRUE(detector->IsActive(tray));
  const int before = carried->ContainsCount();
  testing_support::AllocationCounter counter;
  Run(0.5f);
  const std::size_t allocations = counter.Count();
  EXPECT_GT(carried->ContainsCount(), before + 5);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace interactions_test
