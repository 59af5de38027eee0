/*
 * Exercises an overlay whose elements are listed afresh in each frame by calling Button and Label.
 * A reported click is an index into the current frame's list, and the answer is the return value
 * of the matching Button call one frame later. Step marks the frame boundary, so the tests list a
 * panel, report a click, step and list again.
 */
#include <gtest/gtest.h>

#include "engine/render/debug_overlay.h"
#include "tests/testing/alloc_counter.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::DebugOverlay;
using engine::Rect;

class DebugOverlayTest : public testing_support::DriverTest {
 protected:
  // One frame of a panel like the level manager's: two buttons and a label.
  std::vector<bool> Panel(const char* second = "Reload") {
    std::vector<bool> clicks;
    // The result has two entries although three elements are listed: the label returns nothing but
    // still takes index 2 in Elements().
    clicks.push_back(DebugOverlay::Button({50, 160, 800, 100}, "Load next", 36));
    clicks.push_back(DebugOverlay::Button({50, 270, 800, 100}, second, 36));
    DebugOverlay::Label({50, 380, 800, 100}, "Loaded level scene: Shop", 36);
    return clicks;
  }
};

TEST_F(DebugOverlayTest, ListsThisFramesElements) {
  Step();
  EXPECT_TRUE(DebugOverlay::Elements().empty());
  Panel();
  auto elements = DebugOverlay::Elements();
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].text, "Load next");
  EXPECT_EQ(elements[0].kind, engine::DebugOverlayElement::Kind::Button);
  EXPECT_EQ(elements[2].kind, engine::DebugOverlayElement::Kind::Label);
  EXPECT_EQ(elements[1].rect, (Rect{50, 270, 800, 100}));
  EXPECT_EQ(elements[1].fontSize, 36);
  Step();
  EXPECT_TRUE(DebugOverlay::Elements().empty());  // nothing listed this frame
}

TEST_F(DebugOverlayTest, AClickAnswersOnceInTheNextFrame) {
  Panel();
  DebugOverlay::ReportClick(1);
  EXPECT_EQ(Panel(), (std::vector<bool>{false, false}));  // same frame: not yet
  Step();
  EXPECT_EQ(Panel(), (std::vector<bool>{false, true}));
  Step();
  EXPECT_EQ(Panel(), (std::vector<bool>{false, false}));
}

TEST_F(DebugOverlayTest, ClicksThatNoLongerMatchAreDropped) {
  struct Case {
    const char* name;
    std::size_t clicked;
    int framesLater;
    const char* secondNextFrame;
  } cases[] = {
      {"the button changed its text", 1, 1, "Complete"},
      {"a frame went by without the panel", 1, 2, "Reload"},
      {"a label is not a button", 2, 1, "Reload"},
      {"an index past the list", 7, 1, "Reload"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Step();
    Panel();
    DebugOverlay::ReportClick(c.clicked);
    // With framesLater at 2, the frame in between lists no panel, so the click on index 1 expires
    // there even though the same Reload button comes back afterwards.
    Steps(c.framesLater);
    EXPECT_EQ(Panel(c.secondNextFrame), (std::vector<bool>{false, false}));
  }
}

TEST_F(DebugOverlayTest, ASteadyPanelAllocatesNothing) {
  DebugOverlay::Button({50, 160, 800, 100}, "Load next", 36);
  DebugOverlay::Label({50, 380, 800, 100}, "Loaded level scene: a name longer than the small-string buffer", 36);
  // The uncounted first frame lets the overlay grow its storage; the measured frames must then
  // reuse it, long label text included.
  Step();
  std::size_t allocations = 0;
  for (int i = 0; i < 3; ++i) {
    {
      testing_support::AllocationCounter counter;
      DebugOverlay::Button({50, 160, 800, 100}, "Load next", 36);
      DebugOverlay::Label({50, 380, 800, 100}, "Loaded level scene: a name longer than the small-string buffer", 36);
      DebugOverlay::Elements();
      // Read before Step, so what the driver allocates between frames stays out of the sum.
      allocations += counter.Count();
    }
    Step();
  }
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
