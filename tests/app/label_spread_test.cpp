#include "app/shopfloor/label_spread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using shopfloor::ScreenBox;

// Boxes 100 wide and 40 tall, left edge at x, bottom edge at y (screen, y down).
ScreenBox At(float x, float y) { return {x, y - 40, x + 100, y}; }

TEST(LabelSpreadTest, AWidgetRisesClearOfTheOnesDrawnBeforeIt) {
  struct Case {
    const char* what;
    std::vector<ScreenBox> boxes;
    std::vector<float> rises;
  };
  const Case cases[] = {
      {"apart", {At(0, 100), At(150, 100)}, {0, 0}},
      {"touching edges do not overlap", {At(0, 100), At(100, 100), At(0, 60)}, {0, 0, 0}},
      {"the later one rises a gap above the first", {At(0, 100), At(50, 110)}, {0, 52}},
      {"over it too: it rises all the same", {At(0, 100), At(50, 80)}, {0, 22}},
      {"a queue stacks up", {At(0, 100), At(30, 100), At(60, 100)}, {0, 42, 84}},
      {"rising past one box into another lifts it past that one as well",
       {At(0, 100), At(0, 58), At(50, 100)},
       {0, 0, 84}},
      {"a box moved up can be what a later one avoids",
       {At(0, 100), At(0, 90), At(200, 100), At(40, 40)},
       {0, 32, 0, 24}},
  };
  std::vector<float> rises;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shopfloor::SpreadLabels(c.boxes, 2.0f, rises);
    ASSERT_EQ(rises.size(), c.rises.size());
    for (std::size_t i = 0; i < rises.size(); ++i) EXPECT_FLOAT_EQ(rises[i], c.rises[i]) << "box " << i;
  }
}

}  // namespace
