/*
 * Checks SpreadLabels on small sets of boxes: each box in turn stays, rises or moves sideways
 * until it clears the ones before it, taken where they ended up. The results come back in two
 * lists parallel to the boxes, a positive rise meaning up and a positive slide right.
 */
#include "app/shopfloor/label_spread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using shopfloor::ScreenBox;

// Boxes 100 wide and 40 tall, left edge at x, bottom edge at y (screen, y down).
ScreenBox At(float x, float y) { return {x, y - 40, x + 100, y}; }

TEST(LabelSpreadTest, AWidgetMovesToTheNearestPlaceClearOfTheOnesDrawnBeforeIt) {
  struct Case {
    const char* what;
    std::vector<ScreenBox> boxes;
    // With gap 2 a box at x 80 slides to 102, so 22; one at x 50 would need 52 and is expected to
    // rise instead, even where that costs 84.
    std::vector<float> rises, slides;
  };
  const Case cases[] = {
      {"apart", {At(0, 100), At(150, 100)}, {0, 0}, {0, 0}},
      {"touching edges do not overlap", {At(0, 100), At(100, 100), At(0, 60)}, {0, 0, 0}, {0, 0, 0}},
      {"a little over the first's edge: it steps aside by a gap", {At(0, 100), At(80, 100)}, {0, 0}, {0, 22}},
      {"to the left when that is nearer", {At(0, 100), At(-70, 100)}, {0, 0}, {0, -32}},
      {"more than half its width over: it rises a gap above instead", {At(0, 100), At(50, 110)}, {0, 52}, {0, 0}},
      {"over it too: it rises all the same", {At(0, 100), At(50, 80)}, {0, 22}, {0, 0}},
      {"a close queue steps up and aside by turns, not into a tower",
       {At(0, 100), At(30, 100), At(60, 100)},
       {0, 42, 0},
       {0, 0, 42}},
      {"rising past one box into another lifts it past that one as well",
       {At(0, 100), At(0, 58), At(50, 100)},
       {0, 0, 84},
       {0, 0, 0}},
      {"a box moved up can be what a later one avoids",
       {At(0, 100), At(0, 90), At(200, 100), At(40, 40)},
       {0, 32, 0, 24},
       {0, 0, 0, 0}},
  };
  // Shared by all cases, so entries left over from a longer one would fail the size checks, which
  // also guard the indexing.
  std::vector<float> rises, slides;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shopfloor::SpreadLabels(c.boxes, 2.0f, rises, slides);
    ASSERT_EQ(rises.size(), c.rises.size());
    ASSERT_EQ(slides.size(), c.slides.size());
    for (std::size_t i = 0; i < rises.size(); ++i) {
      EXPECT_FLOAT_EQ(rises[i], c.rises[i]) << "box " << i;
      EXPECT_FLOAT_EQ(slides[i], c.slides[i]) << "box " << i;
    }
  }
}

}  // namespace
