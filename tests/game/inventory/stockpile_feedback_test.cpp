/*
 * Checks that adding to and extracting from a grid stockpile play one haptic each through a
 * feedback component on the same object, once that component has begun to listen, and that the
 * feedback can also be played directly.
 */
#include <gtest/gtest.h>

#include "engine/platform/haptics.h"
#include "game/inventory/grid_stockpile.h"
#include "game/inventory/stockpile_feedback.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

class StockpileFeedbackTest : public InventoryTest {};

TEST_F(StockpileFeedbackTest, ChangesPlayTheHapticOnceEachFromTheFrameAfterActivation) {
  engine::Haptics::SetEnabled(true);
  GameObject* shelf = GameObject::Create("shelf");
  auto* grid = shelf->AddComponent<GridStockpile>();
  auto* feedback = shelf->AddComponent<StockpileFeedback>();
  EXPECT_EQ(feedback->GetStockpile(), grid);
  std::size_t before = engine::Haptics::Played().size();
  grid->AddItem(NewItem(apple), true);  // still the activation frame: not heard
  Step();
  Step();
  grid->AddItem(NewItem(apple), true);
  WorldItem* out = nullptr;
  ASSERT_TRUE(grid->ExtractItem(out, nullptr));
  const auto& played = engine::Haptics::Played();
  // The add in the activation frame counts for nothing, the later add and the extraction for one
  // each.
  ASSERT_EQ(played.size(), before + 2);
  EXPECT_EQ(played.back(), engine::HapticPreset::LightImpact);
  feedback->PlayFeedback();
  EXPECT_EQ(engine::Haptics::Played().size(), before + 3);
}

}  // namespace
}  // namespace inventory_test
