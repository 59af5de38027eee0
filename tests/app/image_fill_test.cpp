#include <gtest/gtest.h>

#include <cmath>

#include "app/shopfloor/image_fill.h"

namespace {
using Method = engine::ui::Image::FillMethod;
using engine::Vector2;

float FanArea(const std::vector<Vector2>& fan) {
  float area = 0;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// Linear fills show the fill amount's share of the rectangle. A radial fill sweeps the
// amount's share of the full turn, which covers the same share of the area at each eighth
// (the square's corners and edge middles) and the exact end angle in between.
TEST(ImageFillTest, ShowsTheFillAmount) {
  std::vector<Vector2> fan;
  const float starts[] = {-90, 0, 90, 180};
  for (Method m : {Method::Horizontal, Method::Vertical, Method::Radial360})
    for (int origin = 0; origin < (m == Method::Radial360 ? 4 : 2); ++origin)
      for (bool clockwise : {true, false})
        for (float amount : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.625f, 0.8f, 1.0f, 1.5f}) {
          SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(m) << " origin " << origin << " cw "
                                          << clockwise << " amount " << amount);
          shopfloor::FillFan(m, origin, amount, clockwise, fan);
          float shown = std::min(amount, 1.0f);
          bool eighth = std::fmod(shown * 8.0f, 1.0f) == 0.0f;
          if (m != Method::Radial360 || eighth) {
            EXPECT_NEAR(FanArea(fan), shown, 1e-4f);
          }
          if (m == Method::Radial360 && shown > 0 && shown < 1) {
            Vector2 end = fan.back() - Vector2{0.5f, 0.5f};
            float expected = starts[origin] + (clockwise ? -360.0f : 360.0f) * shown;
            float delta = std::remainder(std::atan2(end.y, end.x) * engine::Mathf::Rad2Deg - expected, 360.0f);
            EXPECT_NEAR(delta, 0.0f, 1e-3f);
          }
          for (auto& p : fan) {
            EXPECT_GE(p.x, -1e-5f);
            EXPECT_LE(p.x, 1 + 1e-5f);
            EXPECT_GE(p.y, -1e-5f);
            EXPECT_LE(p.y, 1 + 1e-5f);
          }
        }
}

TEST(ImageFillTest, FillsFromItsOrigin) {
  std::vector<Vector2> fan;
  shopfloor::FillFan(Method::Horizontal, 1, 0.25f, true, fan);  // from the right
  for (auto& p : fan) EXPECT_GE(p.x, 0.75f - 1e-6f);
  shopfloor::FillFan(Method::Vertical, 0, 0.25f, true, fan);  // from the bottom
  for (auto& p : fan) EXPECT_LE(p.y, 0.25f + 1e-6f);
  // A clockwise quarter from the top covers the upper right quarter; counter-clockwise the
  // upper left.
  shopfloor::FillFan(Method::Radial360, 2, 0.25f, true, fan);
  for (auto& p : fan) {
    EXPECT_GE(p.x, 0.5f - 1e-5f);
    EXPECT_GE(p.y, 0.5f - 1e-5f);
  }
  shopfloor::FillFan(Method::Radial360, 2, 0.25f, false, fan);
  for (auto& p : fan) {
    EXPECT_LE(p.x, 0.5f + 1e-5f);
    EXPECT_GE(p.y, 0.5f - 1e-5f);
  }
}

}  // namespace
