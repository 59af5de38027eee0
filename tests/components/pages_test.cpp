/*
 * Checks how a list of items is split into pages, how dragging scrolls between the pages and how a
 * row of points shows the current one. The fixture builds an inactive page template, a view and a
 * content rectangle, and sets up the group with them. A test first gives the group its items, then
 * adds the scroller and replays pointer positions frame by frame. The results are read from the
 * content's x position, the page index and the point sprites.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/pages/page_group.h"
#include "components/pages/page_group_scroller.h"
#include "components/pages/page_progress_points.h"
#include "engine/asset_store.h"
#include "engine/template.h"
#include "tests/engine/ui_fixture.h"

namespace {
using namespace corvane::Components::Runtime::Pages;
using engine::GameObject;
using engine::PlatformInput;
using engine::ui::RectTransform;

constexpr float VIEW = 200;
constexpr float OFFSET = 20;
// 200 + 20 = 220, so page i sits at x = 220 * i inside the content, and the content sits at x =
// -220 * i when page i is shown.
constexpr float SPAN = VIEW + OFFSET;  // distance between two page positions

class PagesTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The page template: a 200 x 200 grid of 100 x 100 cells (2 x 2).
    GameObject* page = GameObject::Create("page");
    auto* pageRect = page->AddComponent<RectTransform>();
    pageRect->SetSizeDelta({VIEW, VIEW});
    // With both anchors and the pivot in the same corner, a page's anchored x is its plain offset
    // from that corner of the content, which the position checks rely on.
    pageRect->SetAnchorMin({0, 0});
    pageRect->SetAnchorMax({0, 0});
    pageRect->SetPivot({0, 0});
    auto* grid = page->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    // The grid sits on the page object itself, so items laid out by the grid are direct children
    // of the page. The parent checks below depend on this.
    page->AddComponent<Page>()->SetGrid(grid);
    page->SetActive(false);
    pageTemplate = engine::AssetStore::Add(std::make_unique<engine::Template>());
    pageTemplate->SetPrototype(page);

    view = AddRect(root, "view", {0, 0, VIEW, VIEW});
    view->GetGameObject()->AddComponent<engine::ui::Image>();
    content = AddRect(view->GetGameObject(), "content", {0, 0, VIEW, VIEW});
    group = view->GetGameObject()->AddComponent<PageGroup>();
    group->Setup(pageTemplate, content, OFFSET);
  }

  // The items start out under root. SetContent moves them to their pages, which is what the parent
  // checks detect.
  std::vector<RectTransform*> Items(int count) {
    std::vector<RectTransform*> items;
    for (int i = 0; i < count; ++i) items.push_back(AddRect(root, ("item" + std::to_string(i)).c_str(), {0, 0, 10, 10}));
    return items;
  }

  PageGroupScroller* AddScroller() {
    auto* scroller = view->GetGameObject()->AddComponent<PageGroupScroller>();
    // Setup comes before the frame, so the scroller has its group and view when it first runs.
    scroller->Setup(group, view);
    Step();
    return scroller;
  }

  // Replays a pointer track: press at the first x, one frame per following x, release at the
  // last; then frames for the content to settle.
  void Track(const std::vector<float>& xs) {
    PlatformInput::SetPointerPosition({xs.front(), 100});
    PlatformInput::PressPointer();
    Step();
    for (std::size_t i = 1; i < xs.size(); ++i) {
      PlatformInput::SetPointerPosition({xs[i], 100});
      Step();
    }
    // The frame for the last x has already run, so the content is at its final dragged position
    // when the pointer is let go. One frame handles the release and 90 more let the snap finish.
    PlatformInput::ReleasePointer();
    Step();
    Steps(90);
  }

  float ContentX() { return content->AnchoredPosition().x; }

  engine::Template* pageTemplate = nullptr;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  PageGroup* group = nullptr;
};

TEST_F(PagesTest, ItemsFillPagesOfColumnsTimesRows) {
  auto items = Items(10);
  group->SetContent(items);
  const auto& pages = group->ActivePages();
  ASSERT_EQ(pages.size(), 3u);
  std::vector<std::size_t> counts;
  std::vector<float> xs;
  for (auto& p : pages) {
    counts.push_back(p->Grid()->GetGameObject()->ChildCount());
    xs.push_back(p->GetComponent<RectTransform>()->AnchoredPosition().x);
  }
  // A page holds 2 x 2 = 4 items, so 10 items give 4 + 4 + 2. Item 4 is the first one on the
  // second page, as 4 / 4 = 1.
  EXPECT_EQ(counts, (std::vector<std::size_t>{4, 4, 2}));
  EXPECT_EQ(xs, (std::vector<float>{0, SPAN, 2 * SPAN}));
  EXPECT_EQ(items[4]->GetGameObject()->Parent(), pages[1]->GetGameObject());
  // The items change parent on the way to their page, and this must not leave them with another
  // scale.
  EXPECT_EQ(items[4]->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));

  // A shorter list reuses the pooled pages.
  auto fewer = Items(3);
  group->SetContent(fewer);
  ASSERT_EQ(group->ActivePages().size(), 1u);
  // Three items need one page, but the other two stay under the content for later use, so its
  // child count is still 3.
  EXPECT_EQ(content->GetGameObject()->ChildCount(), 3u);
  EXPECT_EQ(fewer[2]->GetGameObject()->Parent(), group->ActivePages()[0]->GetGameObject());
  EXPECT_EQ(group->ActivePages()[0]->GetComponent<RectTransform>()->AnchoredPosition().x, 0);
}

TEST_F(PagesTest, DraggingASinglePageDoesNothing) {
  group->SetContent(Items(3));
  PageGroupScroller* scroller = AddScroller();
  PlatformInput::SetPointerPosition({150, 100});
  PlatformInput::PressPointer();
  Step();
  // The first move is 10 px and the last is 100 px from the press, so the drag does begin. With
  // one page there is nowhere to go and the content must stay at 0.
  for (float x : {140.0f, 100.0f, 50.0f}) {
    PlatformInput::SetPointerPosition({x, 100});
    Step();
    EXPECT_EQ(ContentX(), 0);
  }
  EXPECT_TRUE(scroller->Dragging());
  PlatformInput::ReleasePointer();
  Steps(30);
  EXPECT_EQ(ContentX(), 0);
  EXPECT_EQ(scroller->PageIndex(), 0);
}

// Recorded tracks, each starting where the previous one left the content. The first move
// crosses the drag threshold (10 px) and starts the drag there; the content follows the
// pointer from that point on.
TEST_F(PagesTest, ReleasedDragsSnapToTheNearestPage) {
  struct Case {
    const char* name;
    std::vector<float> track;
    int expectedPage;
  };
  // 0.6 * 220 = 132 px. In the first case the drag starts at 180 and ends at 48, leaving the
  // content at -132: 88 from page 1 and 132 from page 0, so it snaps to page 1. The 40% case moves
  // back 88 px from -440 to -352, which is still nearest to page 2.
  const float sixty = 0.6f * SPAN;
  const std::vector<Case> cases = {
      {"past halfway to the second page", {190, 180, 120, 180 - sixty}, 1},
      {"60% toward the third page", {190, 180, 120, 180 - sixty}, 2},
      {"beyond the last page", {190, 180, 100, 20, -300}, 2},
      {"40% back toward the second page", {20, 30, 60, 30 + 0.4f * SPAN}, 2},
      {"60% back toward the second page", {20, 30, 80, 30 + sixty}, 1},
      {"right of the first page", {20, 30, 100, 190, 400}, 0},
      {"two pages in one swipe", {195, 185, 100, 0, 185 - 2 * SPAN}, 2},
  };
  group->SetContent(Items(10));
  PageGroupScroller* scroller = AddScroller();
  for (const Case& c : cases) {
    Track(c.track);
    EXPECT_EQ(scroller->PageIndex(), c.expectedPage) << c.name;
    // The content moves against the page order: page 2 is in view when the content is at -440.
    EXPECT_NEAR(ContentX(), -c.expectedPage * SPAN, 0.01f) << c.name;
  }
}

TEST_F(PagesTest, ContentFollowsThePointerWhileDragging) {
  group->SetContent(Items(10));
  AddScroller();
  PlatformInput::SetPointerPosition({180, 100});
  PlatformInput::PressPointer();
  Step();
  std::vector<float> shown;
  for (float x : {170.0f, 150.0f, 100.0f}) {
    PlatformInput::SetPointerPosition({x, 100});
    Step();
    shown.push_back(ContentX());
  }
  // The drag starts at x = 170, so the 10 px spent on the threshold are not applied: 150 - 170 =
  // -20 and 100 - 170 = -70.
  EXPECT_EQ(shown, (std::vector<float>{0, -20, -70}));
  PlatformInput::ReleasePointer();
  Step();
}

TEST_F(PagesTest, ProgressPointsFollowTheCurrentPage) {
  GameObject* pointTemplateObject = GameObject::Create("point");
  pointTemplateObject->AddComponent<RectTransform>();
  pointTemplateObject->AddComponent<engine::ui::Image>();
  pointTemplateObject->SetActive(false);
  auto* pointTemplate = engine::AssetStore::Add(std::make_unique<engine::Template>());
  pointTemplate->SetPrototype(pointTemplateObject);
  GameObject* row = GameObject::Create("points", root);
  auto* points = row->AddComponent<PageProgressPoints>();
  points->Setup("dot_on", "dot_off", row, pointTemplate);

  group->SetContent(Items(10));
  auto* scroller = view->GetGameObject()->AddComponent<PageGroupScroller>();
  scroller->Setup(group, view, points);
  Step();
  auto sprites = [&] {
    std::vector<std::string> s;
    for (auto& child : row->Children())
      if (child->ActiveSelf()) s.push_back(child->GetComponent<engine::ui::Image>()->Sprite());
    return s;
  };
  EXPECT_EQ(sprites(), (std::vector<std::string>{"dot_on", "dot_off", "dot_off"}));
  // From the drag start at 170 the pointer travels 132 px to the left, past the halfway mark of
  // 110, so page 1 becomes current.
  Track({180, 170, 120, 170 - 0.6f * SPAN});
  EXPECT_EQ(sprites(), (std::vector<std::string>{"dot_off", "dot_on", "dot_off"}));
  EXPECT_EQ(row->ChildCount(), 3u) << "points are reused";

  // The scroller is on page 1 when the list shrinks to a single page. After one frame the row must
  // show one lit point, so the current page has to return to 0.
  group->SetContent(Items(3));
  Step();
  EXPECT_EQ(sprites(), (std::vector<std::string>{"dot_on"}));
}

TEST(PageGroupScrollerPoints, ClosestPointPrefersBOnATie) {
  using engine::Vector2;
  // The first argument is the reference point. Here a is 1 away and b is 2 away, so a wins; in the
  // next line both are 1 away and b is returned.
  EXPECT_EQ(PageGroupScroller::ClosestPoint({0, 0}, {1, 0}, {-2, 0}), (Vector2{1, 0}));
  EXPECT_EQ(PageGroupScroller::ClosestPoint({0, 0}, {1, 0}, {-1, 0}), (Vector2{-1, 0}));
  // The comparison is strict: equal distances do not count as closer to a, while 0.5 against 1
  // does.
  EXPECT_FALSE(PageGroupScroller::CloserToA({0, 0}, {1, 0}, {0, 1}));
  EXPECT_TRUE(PageGroupScroller::CloserToA({0, 0}, {0.5f, 0}, {0, 1}));
}

}  // namespace
