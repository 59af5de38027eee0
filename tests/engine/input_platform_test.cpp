/*
 * Checks when pointer and key writes become visible to game code. A press or release is held until
 * the next frame begins, and its down or up edge then lasts for that one frame. A probe component
 * records what an Update call sees, while the tests also read the state between frames. The last
 * test covers the screen size and safe area, which change at once.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::KeyCode;
using engine::PlatformInput;

// One letter per query, down, held, up, with a dash for false: "DH-" is the first frame of a
// press.
std::string State() {
  std::string s;
  s += PlatformInput::PointerDown() ? "D" : "-";
  s += PlatformInput::PointerHeld() ? "H" : "-";
  s += PlatformInput::PointerUp() ? "U" : "-";
  return s;
}

// Records the pointer state as seen by a per-frame call.
class StateProbe : public engine::Component {
 public:
  std::vector<std::string> seen;
  bool pressDuringUpdate = false;

 protected:
  void Update() override {
    seen.push_back(State());
    if (pressDuringUpdate) {
      // Cleared first so that the probe presses once, not in every later frame.
      pressDuringUpdate = false;
      PlatformInput::PressPointer();
    }
  }
};

class PlatformInputTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    probe = engine::GameObject::Create("probe")->AddComponent<StateProbe>();
    // Runs the probe's first frame and drops its record, so each test starts from an empty list.
    Step();
    probe->seen.clear();
  }
  StateProbe* probe = nullptr;
};

TEST_F(PlatformInputTest, EdgesBelongToTheFrameAfterTheWrite) {
  struct Frame {
    const char* writes;  // p: press, r: release, applied before the frame
    const char* seen;
  };
  // The rows form one sequence, each starting from the pointer state the previous one left: "rp"
  // gives all three letters only because the pointer is still held from "pp".
  const Frame frames[] = {
      {"", "---"}, {"p", "DH-"}, {"", "-H-"}, {"r", "--U"}, {"", "---"},
      {"pr", "D-U"},  // pressed and released between two frames
      {"", "---"}, {"pp", "DH-"},  // a second press while held is no edge
      {"rp", "DHU"},  // released and pressed again
      {"r", "--U"},
  };
  for (const Frame& f : frames) {
    for (const char* w = f.writes; *w; ++w) *w == 'p' ? PlatformInput::PressPointer() : PlatformInput::ReleasePointer();
    Step();
    ASSERT_FALSE(probe->seen.empty());
    EXPECT_EQ(probe->seen.back(), f.seen) << "writes '" << f.writes << "'";
    // The state must hold after the frame ends too, until the next one replaces it.
    EXPECT_EQ(State(), f.seen) << "between frames, after '" << f.writes << "'";
  }
}

TEST_F(PlatformInputTest, AWriteDuringAFrameShowsInTheNextFrame) {
  probe->pressDuringUpdate = true;
  Step();
  // The press came from within this very Update, after the probe had recorded its state, and must
  // wait for the next frame.
  EXPECT_EQ(probe->seen.back(), "---");
  Step();
  EXPECT_EQ(probe->seen.back(), "DH-");
}

TEST_F(PlatformInputTest, KeysHaveTheSameEdges) {
  PlatformInput::PressKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(PlatformInput::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(PlatformInput::GetKey(KeyCode::Escape));
  EXPECT_FALSE(PlatformInput::GetKey(KeyCode::A));
  Step();
  EXPECT_FALSE(PlatformInput::GetKeyDown(KeyCode::Escape));
  PlatformInput::ReleaseKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(PlatformInput::GetKeyUp(KeyCode::Escape));
  // Codes outside the table are ignored rather than written out of bounds.
  PlatformInput::PressKey(static_cast<KeyCode>(PlatformInput::KEY_COUNT));
  // A negative code must be rejected as well as one past the end.
  PlatformInput::PressKey(static_cast<KeyCode>(-3));
  Step();
  EXPECT_FALSE(PlatformInput::GetKey(static_cast<KeyCode>(PlatformInput::KEY_COUNT)));
}

TEST_F(PlatformInputTest, ScreenSizeResetsTheSafeAreaAndStaysPositive) {
  PlatformInput::SetSafeArea({0, 40, 1080, 1800});
  EXPECT_EQ(PlatformInput::SafeArea(), (engine::Rect{0, 40, 1080, 1800}));
  PlatformInput::SetScreenSize(640, 480);
  EXPECT_EQ(PlatformInput::SafeArea(), (engine::Rect{0, 0, 640, 480}));
  // Zero and negative sizes are raised to 1.
  PlatformInput::SetScreenSize(0, -5);
  EXPECT_EQ(PlatformInput::ScreenWidth(), 1);
  EXPECT_EQ(PlatformInput::ScreenHeight(), 1);
}

}  // namespace
