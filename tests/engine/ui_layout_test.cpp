/*
 * Checks where rectangles end up on the screen, first from anchors, pivots and canvas scaling,
 * then under the layout groups. Coordinates start at the bottom left with y pointing up, on the
 * fixture's 800 x 600 screen. Most group tests call SetLayout to place the children at once, while
 * the last one leaves that to the canvas during a frame. Expected values are worked out by hand
 * from the sizes given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui_fixture.h"

namespace {
using engine::Rect;
using engine::Vector2;
using engine::ui::GridLayoutGroup;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::VerticalLayoutGroup;
using ui_testing::ExpectRect;

class UiLayoutTest : public ui_testing::UiTest {};

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectangleOnTheScreen) {
  struct Case {
    const char* name;
    Rect placed;  // anchored position and size delta
    Vector2 anchorMin, anchorMax, pivot;
    float scale;
    Rect screen;
  };
  // The centred one starts at 400 - 50 = 350 and 300 - 25 = 275. A stretched size is added to the
  // anchored span: 800 - 20 = 780, which leaves 10 on each side. At scale 2 the 50 x 50 corner
  // covers 100 pixels, so it starts at 700 and 500.
  const Case cases[] = {
      {"bottom-left", {10, 20, 100, 50}, {0, 0}, {0, 0}, {0, 0}, 1, {10, 20, 100, 50}},
      {"centred pivot at the centre", {0, 0, 100, 50}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1, {350, 275, 100, 50}},
      {"stretched with insets", {0, 0, -20, -20}, {0, 0}, {1, 1}, {0.5f, 0.5f}, 1, {10, 10, 780, 580}},
      {"top-right corner, scaled canvas", {0, 0, 50, 50}, {1, 1}, {1, 1}, {1, 1}, 2, {700, 500, 100, 100}},
      {"bottom strip", {0, 5, -40, 30}, {0, 0}, {1, 0}, {0.5f, 0}, 1, {20, 5, 760, 30}},
  };
  for (const Case& c : cases) {
    canvas->SetScaleFactor(c.scale);
    // The new scale has to be laid out before the rectangle is added and measured.
    canvas->Layout();
    RectTransform* rect = AddRect(root, c.name, c.placed, c.anchorMin, c.anchorMax, c.pivot);
    ExpectRect(rect->ScreenRect(), c.screen);
    engine::GameObject::Destroy(rect->GetGameObject());
  }
}

TEST_F(UiLayoutTest, AnchoredElementsFollowAScreenResize) {
  // Its top right corner sits 10 inside the screen's. At 1000 x 700 that is 990 and 690, less the
  // size of 40: 950 and 650.
  RectTransform* corner = AddRect(root, "corner", {-10, -10, 40, 40}, {1, 1}, {1, 1}, {1, 1});
  engine::PlatformInput::SetScreenSize(1000, 700);
  Step();  // the canvas lays itself out after the per-frame calls
  ExpectRect(corner->ScreenRect(), {950, 650, 40, 40});
}

TEST_F(UiLayoutTest, AReferenceResolutionScalesTheCanvasToTheScreen) {
  // A portrait reference of 1080 x 1920 on the default portrait window, a wide one and a narrow
  // one: matched to the width the factor grows with a wide window's width; fitting the whole
  // reference it follows the smaller ratio, so the content keeps its size against the height.
  struct Case {
    int width, height;
    // Weighs the two ratios: 0 takes the width's, 1 the height's. At 0.5 on 1280 x 720 it is their
    // geometric mean, the root of 1.1852 * 0.375, which is 0.6667.
    float match;
    // Takes the smaller ratio whatever the match: for 400 x 960 the width gives 0.370 and the
    // height 0.5, so 0.370 is used.
    bool fitWhole;
    float factor;
  };
  const Case cases[] = {
      {540, 960, 0, false, 0.5f},         {1280, 720, 0, false, 1280.0f / 1080},
      {1280, 720, 1, false, 0.375f},      {1280, 720, 0.5f, false, 0.6667f},
      {540, 960, 0, true, 0.5f},          {1280, 720, 0, true, 0.375f},
      {400, 960, 0, true, 400.0f / 1080}, {1080, 1920, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match << " fit " << c.fitWhole);
    engine::PlatformInput::SetScreenSize(c.width, c.height);
    canvas->SetReferenceResolution({1080, 1920}, c.match);
    canvas->SetFitWholeReference(c.fitWhole);
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4);
  }
}

TEST_F(UiLayoutTest, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
  RectTransform* tag = AddRect(root, "tag", {0, 0, 20, 20}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
  // The anchor is the screen's centre, (400, 300), so the anchored position becomes 100 - 400 =
  // -300 and 150 - 300 = -150.
  tag->GetTransform().SetPosition({100, 150, 0});
  EXPECT_EQ(tag->AnchoredPosition(), (Vector2{-300, -150}));
  // The centre moves to (200, 150), and the stored offset gives 200 - 300 = -100 and 150 - 150 =
  // 0.
  engine::PlatformInput::SetScreenSize(400, 300);
  canvas->Layout();
  EXPECT_EQ(tag->GetTransform().Position(), (engine::Vector3{-100, 0, 0}));  // kept relative to the anchor
}

TEST_F(UiLayoutTest, ScreenPointsConvertToLocalPoints) {
  // With a centred pivot at (100, 100) the box covers x 0 to 200 and y 50 to 150. Local points
  // count from the pivot, so (120, 130) becomes (20, 30).
  RectTransform* box = AddRect(root, "box", {100, 100, 200, 100}, {0, 0}, {0, 0}, {0.5f, 0.5f});
  Vector2 local;
  ASSERT_TRUE(box->ScreenPointToLocalPoint({120, 130}, local));
  EXPECT_EQ(local, (Vector2{20, 30}));
  EXPECT_TRUE(box->ContainsScreenPoint({199, 149}));
  EXPECT_FALSE(box->ContainsScreenPoint({201, 100}));
  // In world space the canvas no longer maps to screen pixels, so the conversion reports failure.
  canvas->SetRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
  EXPECT_FALSE(box->ScreenPointToLocalPoint({120, 130}, local));
}

// Gives the tests a 300 x 100 rectangle at the canvas's bottom left. Each test adds the children
// and the kind of layout group it needs.
class LayoutGroupTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    group = AddRect(root, "group", {0, 0, 300, 100});
  }
  // Adds n more children and returns just the new ones; earlier children stay in the group.
  std::vector<RectTransform*> Children(int n, Vector2 size = {40, 20}) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(AddRect(group->GetGameObject(), "child", {0, 0, size.x, size.y}));
    return out;
  }
  // Child rectangles relative to the group's bottom-left corner.
  Rect Local(RectTransform* child) {
    Rect g = group->ScreenRect(), c = child->ScreenRect();
    return {c.x - g.x, c.y - g.y, c.width, c.height};
  }
  RectTransform* group = nullptr;
};

TEST_F(LayoutGroupTest, ARowSharesTheWidthWhenItControlsAndExpands) {
  auto children = Children(3);
  auto* row = group->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. The width loses 10 + 20 and the height 5 + 15, and the
  // children's y of 15 is the bottom padding.
  row->SetPadding({10, 20, 5, 15});
  row->SetSpacing(5);
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetLayout();
  // Inner width 270 minus two gaps of 5, shared by three: 86.67 each; full inner height 80.
  float w = 260.0f / 3.0f;
  ExpectRect(Local(children[0]), {10, 15, w, 80});
  ExpectRect(Local(children[1]), {10 + w + 5, 15, w, 80});
  ExpectRect(Local(children[2]), {10 + 2 * (w + 5), 15, w, 80});
}

TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndFollowTheAlignment) {
  auto children = Children(2);
  auto* row = group->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  // Expansion is on unless switched off. Without it the free space stays outside the children,
  // where the alignment can divide it.
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  row->SetSpacing(10);
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  row->SetLayout();
  // 90 wide in all, centred in 300: starts at 105; centred vertically: 40 from the bottom.
  ExpectRect(Local(children[0]), {105, 40, 40, 20});
  ExpectRect(Local(children[1]), {155, 40, 40, 20});
}

TEST_F(LayoutGroupTest, AColumnUsesPreferredSizesAndSkipsIgnoredAndInactiveChildren) {
  auto children = Children(4);
  auto* column = group->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(true);
  // With expansion off, spare height goes only to children with a flexible height, here the
  // second. The width still expands, so both fill 300.
  column->SetChildForceExpandHeight(false);
  auto* first = children[0]->GetGameObject()->AddComponent<LayoutElement>();
  first->preferredHeight = 30;
  auto* second = children[1]->GetGameObject()->AddComponent<LayoutElement>();
  second->preferredHeight = 10;
  second->flexibleHeight = 1;
  // An ignored child and an inactive one take no room, so the free height is 100 - 30 - 10 = 60.
  children[2]->GetGameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  children[3]->GetGameObject()->SetActive(false);
  column->SetLayout();
  // From the top: 30, then 10 plus all the free 60.
  ExpectRect(Local(children[0]), {0, 70, 300, 30});
  ExpectRect(Local(children[1]), {0, 0, 300, 70});
  ExpectRect(Local(children[2]), {0, 0, 40, 20});  // untouched
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfWholeCells) {
  group->SetSizeDelta({200, 200});
  auto children = Children(5);
  auto* grid = group->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({50, 40});
  grid->SetSpacing({10, 5});
  grid->SetPadding({5, 5, 5, 5});
  grid->SetLayout();
  // floor((190 + 10 + 0.001) / 60) = 3 cells per row, from the top-left corner.
  ExpectRect(Local(children[0]), {5, 155, 50, 40});
  ExpectRect(Local(children[2]), {125, 155, 50, 40});
  ExpectRect(Local(children[3]), {5, 110, 50, 40});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
  grid->SetLayout();
  // Two columns of three rows, filled column by column.
  ExpectRect(Local(children[2]), {5, 65, 50, 40});
  ExpectRect(Local(children[3]), {65, 155, 50, 40});
}

TEST_F(LayoutGroupTest, TheCanvasRunsTheGroupsEachFrame) {
  auto children = Children(2);
  auto* row = group->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetChildControlWidth(true);
  Step();
  // Two children share 300, so the second starts at 150. Their height is not controlled, so they
  // stay 20 high at the top, y 80.
  ExpectRect(Local(children[1]), {150, 80, 150, 20});
  // Joins the two already there, so the next frame must divide the width by three.
  Children(1);
  Step();
  ExpectRect(Local(children[1]), {100, 80, 100, 20});
}

}  // namespace
