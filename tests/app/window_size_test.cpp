#include <gtest/gtest.h>

#include "app/shopfloor/window_size.h"

namespace {

TEST(WindowSizeTest, ThePhoneShapeFitsTheScreen) {
  struct Case {
    int usableWidth, usableHeight;
    int width, height;
  } cases[] = {
      {1920, 1080, 540, 960},  // large screens get the largest window
      {1280, 1024, 540, 960},
      {1366, 768, 396, 704},
      {1280, 720, 369, 656},
      {1366, 738, 378, 672},  // a 768-pixel screen less a panel
      {380, 1400, 360, 640},  // narrow: the width decides
      {100, 100, 180, 320},   // tiny: the smallest window
      {0, 0, 360, 640},       // unknown: the fallback
  };
  for (const auto& c : cases) {
    auto size = shopfloor::FitWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.width * 16, size.height * 9);
  }
}

}  // namespace
