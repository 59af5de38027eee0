// Where a pointing widget stands on screen: over its target while the target is in view (its
// body moved sideways into the view), else clamped inside the view (margin and the widget's
// reach) at the edge nearest the target, facing it; a target behind the camera is shown on the
// side away from its mirrored screen point.
#include "game/ui/widgets/screen_edge_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
using engine::Vector2;
using engine::Vector3;
using namespace Game::Scripts::Runtime::UI;

const Vector2 SCREEN{540, 960};
// Together with the reach this yields the anchor's range: x from 20 + 100 = 120 to 540 - 20 - 120
// = 400, y from 20 + 10 = 30 to 960 - 20 - 80 = 860.
constexpr float EDGE_MARGIN = 20;
// The anchor may stand in x 120..400, y 30..860.
const WidgetReach REACH{100, 120, 10, 80};
const float DIAGONAL = std::sqrt(0.5f);

// For a target in front but out of view, the position is the target clamped to the anchor's range,
// and the direction runs from there to the target. Target (700, 950) clamps to (400, 860), leaving
// (300, 90), which normalizes to (0.9578, 0.2873).
TEST(ScreenEdgePlacementTest, InViewOverTheTargetElseAtTheNearestEdgeFacingIt) {
  struct Case {
    const char* what;
    Vector2 target;
    bool behind;
    WidgetReach reach;
    bool onScreen;
    Vector2 position;
    Vector2 direction;
  };
  // A target behind is placed along a ray from the middle of the anchor's range, (260, 445),
  // pointing opposite to its offset from the screen centre (270, 480). For (300, 500) the offset
  // (30, 20) flips to (-30, -20); the ray meets x 120 after 140 to the left and 93.33 down, at y
  // 351.67. Dead centre has no offset, so down is expected. A reach too wide for the view gives
  // limits 420 and 120, and their midpoint 270 is used.
  const Case cases[] = {
      {"in view", {300, 500}, false, REACH, true, {300, 500}, {0, -1}},
      {"in view on the very corner", {540, 960}, false, REACH, true, {540, 960}, {0, -1}},
      {"off the right, at its own height", {700, 500}, false, REACH, false, {400, 500}, {1, 0}},
      {"off the left", {-50, 300}, false, REACH, false, {120, 300}, {-1, 0}},
      {"above", {250, 1500}, false, REACH, false, {250, 860}, {0, 1}},
      {"below", {250, -100}, false, REACH, false, {250, 30}, {0, -1}},
      {"off the right but level with the top: kept in",
       {700, 950},
       false,
       REACH,
       false,
       {400, 860},
       {0.9578f, 0.2873f}},
      {"past the top-right corner", {700, 1160}, false, REACH, false, {400, 860}, {DIAGONAL, DIAGONAL}},
      {"past the bottom-left corner", {-80, -170}, false, REACH, false, {120, 30}, {-DIAGONAL, -DIAGONAL}},
      {"behind, right of the centre: on the left", {370, 480}, true, REACH, false, {120, 445}, {-1, 0}},
      {"behind, below-left: up-right", {170, 380}, true, REACH, false, {400, 585}, {DIAGONAL, DIAGONAL}},
      {"behind, even where it would be in view", {300, 500}, true, REACH, false, {120, 351.67f}, {-0.8321f, -0.5547f}},
      {"behind, dead centre: down", {270, 480}, true, REACH, false, {260, 30}, {0, -1}},
      {"wider than the view: the middle column", {700, 500}, false, {400, 400, 10, 80}, false, {270, 500}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EdgePlacement p = PlaceOnScreen(c.target, c.behind, SCREEN, c.reach, EDGE_MARGIN);
    EXPECT_EQ(p.onScreen, c.onScreen);
    EXPECT_NEAR(p.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(p.position.y, c.position.y, 0.01f);
    // The direction is compared only for widgets at the edge.
    if (c.onScreen) continue;
    EXPECT_NEAR(p.direction.x, c.direction.x, 1e-3f);
    EXPECT_NEAR(p.direction.y, c.direction.y, 1e-3f);
  }
}

TEST(ScreenEdgePlacementTest, ABodyOverATargetInViewMovesSidewaysOnlyAsFarAsItCrossesTheEdge) {
  struct Case {
    const char* what;
    float x, left, right, shift;
  };
  // The body has to fit between 20 and 520. At x 500 with 150 to the right it ends at 650, hence
  // -130; at x 10 with 150 to the left it starts at -140, hence 160. When 600 cannot fit into 500,
  // the shift brings x 100 to the centre, 270.
  const Case cases[] = {
      {"fits", 270, 150, 150, 0},
      {"just fits on the right", 370, 150, 150, 0},
      {"crosses the right edge", 500, 150, 150, -130},
      {"crosses the left edge", 10, 150, 150, 160},
      {"lopsided reach", 500, 50, 200, -180},
      {"wider than the view: centred", 100, 300, 300, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(ShiftIntoView(c.x, SCREEN.x, c.left, c.right, EDGE_MARGIN), c.shift);
  }
}

TEST(ScreenEdgePlacementTest, TheRayLeavesTheBoxOnTheSideItMeetsFirst) {
  struct Case {
    Vector2 direction, exit;
  };
  // The box has centre (2, 5) and half size (10, 5). On the diagonal the top is reached after 5
  // each way, before the side at 10, so the exit is (7, 10).
  const Case cases[] = {{{1, 0}, {12, 5}}, {{0, -1}, {2, 0}}, {{-1, 0}, {-8, 5}}, {{DIAGONAL, DIAGONAL}, {7, 10}}};
  for (const Case& c : cases) {
    Vector2 exit = BoxExit({2, 5}, {10, 5}, c.direction);
    EXPECT_NEAR(exit.x, c.exit.x, 1e-4f);
    EXPECT_NEAR(exit.y, c.exit.y, 1e-4f);
  }
}

TEST(ScreenEdgePlacementTest, ThePointerAngleTurnsADownwardPointerTowardTheDirection) {
  for (Vector2 direction :
       std::vector<Vector2>{{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {DIAGONAL, -DIAGONAL}, {-0.6f, 0.8f}}) {
    // Checking the turned vector instead of the angle accepts angles a full turn apart. The
    // directions have to be of unit length, since rotation keeps the length of (0, -1, 0).
    Vector3 turned = engine::Quaternion::AngleAxis(PointerAngle(direction), Vector3::Forward()) * Vector3{0, -1, 0};
    EXPECT_NEAR(turned.x, direction.x, 1e-5f);
    EXPECT_NEAR(turned.y, direction.y, 1e-5f);
  }
}

}  // namespace
