#include "core/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "tests/testing/driver_fixture.h"

namespace {
using corvane::Common::Runtime::Input;

#define EXPECT_VEC2(actual, ex, ey)         \
  do {                                      \
    Vector2 v_ = (actual);                  \
    EXPECT_NEAR(v_.x, ex, 1e-5) << #actual; \
    EXPECT_NEAR(v_.y, ey, 1e-5) << #actual; \
  } while (0)
using engine::PlatformInput;
using engine::Vector2;

// Records the swipe queries from an ordinary per-frame call, as gameplay code makes them.
class SwipeProbe : public engine::Component {
 public:
  std::string seen;

 protected:
  void Update() override {
    seen.clear();
    if (Input::HorizontalSwipe()) seen += "H";
    if (Input::RightSwipe()) seen += "R";
    if (Input::LeftSwipe()) seen += "L";
    if (Input::VerticalSwipe()) seen += "V";
    if (Input::UpSwipe()) seen += "U";
    if (Input::BottomSwipe()) seen += "B";
  }
};

class InputTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    PlatformInput::SetScreenSize(1000, 500);
    probe = engine::GameObject::Create("probe")->AddComponent<SwipeProbe>();
    Input::SharedEngine();
    Step();  // both start
  }
  enum class Act { Move, Press, Release };
  void Frame(Act act, float x, float y) {
    PlatformInput::SetPointerPosition({x, y});
    if (act == Act::Press) PlatformInput::PressPointer();
    if (act == Act::Release) PlatformInput::ReleasePointer();
    Step();
  }
  SwipeProbe* probe = nullptr;
};

TEST_F(InputTest, SwipesOverARecordedPointerTrack) {
  struct Sample {
    Act act;
    float x, y;        // pixels
    const char* seen;  // swipe queries answered during the frame
  };
  const Sample track[] = {
      {Act::Move, 500, 250, ""},
      {Act::Press, 500, 250, ""},   // the first frame of a press never swipes
      {Act::Move, 520, 250, ""},    // this frame's movement is sampled after the queries
      {Act::Move, 520, 250, "HR"},  // 2 % of the width to the right, sampled last frame
      {Act::Move, 500, 250, ""},
      {Act::Move, 500, 240, "HL"},
      {Act::Move, 500, 240, "VB"},  // 2 % of the height down
      {Act::Move, 505, 242, ""},
      {Act::Move, 505, 242, ""},    // 0.5 % and 0.4 %: below the threshold
      {Act::Move, 900, 242, ""},
      {Act::Release, 900, 242, ""},  // not held: no swipe after a large move
      {Act::Move, 100, 100, ""},
  };
  int frame = 0;
  for (const Sample& s : track) {
    Frame(s.act, s.x, s.y);
    EXPECT_EQ(probe->seen, s.seen) << "frame " << frame;
    ++frame;
  }
}

TEST_F(InputTest, TheSampleInPixelsAndViewportUnits) {
  Frame(Act::Move, 500, 250);
  EXPECT_VEC2(Input::pointerPosition(), 0.5f, 0.5f);
  EXPECT_VEC2(Input::pointerOffsetFromCenter(), 0, 0);
  Frame(Act::Press, 600, 250);
  EXPECT_VEC2(Input::pointerScreenDelta(), 100, 0);
  EXPECT_VEC2(Input::pointerDelta(), 0.1f, 0);
  EXPECT_VEC2(Input::lastPointerSwipedScreenPosition(), 600, 250);
  EXPECT_TRUE(Input::pointerPressedLastFrame());
  EXPECT_VEC2(Input::pointerOffsetFromCenter(), 0.2f, 0);
  Frame(Act::Move, 700, 300);
  EXPECT_VEC2(Input::pointerSwipeScreenDelta(), 100, 50);
  EXPECT_VEC2(Input::pointerSwipeDelta(), 0.1f, 0.1f);
  Frame(Act::Move, 700, 300);
  EXPECT_VEC2(Input::pointerSwipeDelta(), 0, 0);  // held still
  Frame(Act::Move, 750, 300);
  EXPECT_VEC2(Input::pointerSwipeScreenDelta(), 50, 0);
  Frame(Act::Release, 800, 300);
  EXPECT_VEC2(Input::pointerSwipeScreenDelta(), 0, 0);  // zero on the frame of release
  EXPECT_FALSE(Input::pointerPressedLastFrame());
  Frame(Act::Move, 900, 400);
  EXPECT_VEC2(Input::pointerSwipeScreenDelta(), 0, 0);
  EXPECT_VEC2(Input::lastPointerScreenPosition(), 900, 400);
  EXPECT_VEC2(Input::pointerOffsetFromCenter(), 0.8f, 0.6f);
}

TEST_F(InputTest, ConversionsKeysAndThePersistentSampler) {
  EXPECT_EQ(Input::ScreenPointToViewport({250, 100}), (Vector2{0.25f, 0.2f}));
  EXPECT_EQ(Input::ViewportPointToScreen({0.25f, 0.2f}), (Vector2{250, 100}));
  PlatformInput::PressKey(engine::KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(engine::KeyCode::Space));
  Input::Engine* sampler = Input::SharedEngine();
  EXPECT_EQ(sampler->GetGameObject()->Name(), "input");
  EXPECT_TRUE(sampler->GetGameObject()->GetScene().IsPersistent());
  EXPECT_EQ(Input::swipeThreshold(), Input::SWIPE_THRESHOLD);
}

TEST_F(InputTest, ThresholdsAreClampedToOne) {
  Frame(Act::Press, 0, 0);
  Frame(Act::Move, 1000, 0);  // the whole width in one frame
  // Between frames the fields hold the sample of the move.
  EXPECT_FALSE(Input::HorizontalSwipe(1.0f));
  EXPECT_FALSE(Input::HorizontalSwipe(5.0f));
  EXPECT_TRUE(Input::HorizontalSwipe(0.5f));
  EXPECT_TRUE(Input::HorizontalSwipe(-1.0f));  // clamped to 0: any movement
}

}  // namespace
