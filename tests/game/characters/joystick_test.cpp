// The stick fed by recorded pointer tracks, through the UI event system and by polling.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui.h"
#include "game/characters/joystick/dynamic_joystick.h"
#include "game/characters/joystick/fixed_joystick.h"
#include "game/characters/joystick/floating_joystick.h"
#include "game/characters/joystick/variable_joystick.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::GameObject;
using engine::PlatformInput;
using engine::Vector2;
using namespace Game::Scripts::Runtime::Characters;

enum class Act { Press, Move, Release };
// One frame of a track: the pointer input and the outcome expected after it. A base centre left
// out is not checked, but visibility is checked in each sample and defaults to shown.
struct Sample {
  Sample(Act a, Vector2 position, Vector2 expected, std::optional<Vector2> centre = std::nullopt, bool shown = true)
      : act(a), at(position), direction(expected), baseCentre(centre), baseShown(shown) {}
  Act act;
  Vector2 at;                         // screen pixels
  Vector2 direction;                  // expected after the frame
  std::optional<Vector2> baseCentre;  // expected base centre (screen), when checked
  bool baseShown;
};

// An 800 x 600 overlay canvas; the stick's area is the left half of the screen with the base
// (radius 100) authored at (200, 300), its knob 60 wide.
class JoystickTest : public testing_support::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    PlatformInput::SetScreenSize(800, 600);
    canvasObject = GameObject::Create("canvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    // The screen size is set first, so that this layout already works with 800 x 600 when the
    // sticks are added.
    canvasObject->AddComponent<engine::ui::Canvas>()->Layout();
    raycaster = canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
  }
  // Builds a complete stick of type J under the canvas. With manual set it polls the pointer,
  // otherwise it is driven by UI events; the tracks expect the same results from both.
  template <class J>
  J* Make(bool manual, float deadZone = 0, AxisOptions axis = AxisOptions::Both, bool snap = false,
          const std::function<void(J*)>& configure = {}) {
    GameObject* area = GameObject::Create("stick");
    // Kept inactive until Setup has run, so the stick becomes active with its rects, raycaster and
    // options already in place.
    area->SetActive(false);
    area->SetParent(canvasObject);
    auto* areaRect = area->AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot at the lower left corner make the 400 x 600 area start at the screen's
    // origin and cover its left half.
    areaRect->SetAnchorMin({0, 0});
    areaRect->SetAnchorMax({0, 0});
    areaRect->SetPivot({0, 0});
    areaRect->SetSizeDelta({400, 600});
    areaRect->SetAnchoredPosition({0, 0});
    // Fully transparent, yet still a raycast target: presses have to land on the area, which is
    // why the background and the knob below opt out.
    area->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    GameObject* back = GameObject::Create("background", area);
    auto* backRect = back->AddComponent<engine::ui::RectTransform>();
    // A width of 200 gives the radius of 100, so a pointer 50 pixels from the centre reads as 0.5.
    backRect->SetSizeDelta({200, 200});
    backRect->SetAnchoredPosition({0, 0});  // anchored at the area's centre: (200, 300)
    back->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* knob = GameObject::Create("handle", back);
    knob->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({60, 60});
    knob->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    J* stick = area->AddComponent<J>();
    stick->SetManualUpdate(manual);
    stick->SetDeadZone(deadZone);
    stick->SetAxisOptions(axis);
    stick->SetSnapX(snap);
    stick->SetSnapY(snap);
    // The default is an empty function, and calling one throws, hence the test. It runs before
    // Setup and activation.
    if (configure) configure(stick);
    stick->Setup(backRect, knob->GetComponent<engine::ui::RectTransform>(), raycaster);
    area->SetActive(true);
    Step();
    return stick;
  }
  // Plays the track one frame per sample and checks each frame's outcome.
  void Play(Joystick* stick, const std::vector<Sample>& track, const std::string& name) {
    for (std::size_t i = 0; i < track.size(); ++i) {
      const Sample& s = track[i];
      // The position is set before the button changes, so a press or release happens at this
      // sample's point and in the same frame.
      PlatformInput::SetPointerPosition(s.at);
      if (s.act == Act::Press) PlatformInput::PressPointer();
      if (s.act == Act::Release) PlatformInput::ReleasePointer();
      Step();
      std::string where = name + ", sample " + std::to_string(i);
      EXPECT_NEAR(stick->Direction().x, s.direction.x, 1e-3) << where;
      EXPECT_NEAR(stick->Direction().y, s.direction.y, 1e-3) << where;
      GameObject* back = stick->Background()->GetGameObject();
      EXPECT_EQ(back->ActiveSelf(), s.baseShown) << where;
      if (s.baseCentre) {
        // On the overlay canvas world positions are screen pixels, so they compare directly with
        // the sample's centre.
        engine::Vector3 c = back->GetTransform().Position();
        EXPECT_NEAR(c.x, s.baseCentre->x, 1e-2) << where;
        EXPECT_NEAR(c.y, s.baseCentre->y, 1e-2) << where;
      }
    }
  }
  GameObject* canvasObject = nullptr;
  engine::ui::GraphicRaycaster* raycaster = nullptr;
};

const Vector2 C{200, 300};  // the authored base centre

TEST_F(JoystickTest, FixedStickTracksThroughEventsAndPolling) {
  // Offsets are divided by the radius of 100 and limited to length 1: 50 pixels give 0.5, 200 give
  // 1. With a dead zone of 0.2, 15 pixels (0.15) read as 0, while 60 read as the plain 0.6, not
  // rescaled to start from the zone's edge. Snapping turns even 30 pixels down into a full -1.
  struct Case {
    const char* name;
    float deadZone;
    AxisOptions axis;
    bool snap;
    std::vector<Sample> track;
  } cases[] = {
      {"half a radius right, then past the rim", 0.1f, AxisOptions::Both, false,
       {{Act::Press, C + Vector2{50, 0}, {0.5f, 0}, C},
        {Act::Move, C + Vector2{200, 0}, {1, 0}, C},
        {Act::Release, C + Vector2{200, 0}, {0, 0}, C}}},
      {"inside the dead zone", 0.2f, AxisOptions::Both, false,
       {{Act::Press, C + Vector2{15, 0}, {0, 0}}, {Act::Move, C + Vector2{-15, 0}, {0, 0}},
        {Act::Move, C + Vector2{-60, 0}, {-0.6f, 0}}, {Act::Release, C, {0, 0}}}},
      {"horizontal only", 0, AxisOptions::Horizontal, false,
       {{Act::Press, C + Vector2{0, 80}, {0, 0}}, {Act::Move, C + Vector2{50, 50}, {0.5f, 0}},
        {Act::Release, C, {0, 0}}}},
      {"eight directions", 0, AxisOptions::Both, true,
       // 30 degrees from straight up; then 80 degrees (nearly right): vertical snaps to 0.
       {{Act::Press, C + Vector2{40, 69.28f}, {1, 1}}, {Act::Move, C + Vector2{78.8f, 13.9f}, {1, 0}},
        {Act::Move, C + Vector2{0, -30}, {0, -1}}, {Act::Release, C, {0, 0}}}},
  };
  for (bool manual : {false, true})
    for (const Case& c : cases) {
      FixedJoystick* stick = Make<FixedJoystick>(manual, c.deadZone, c.axis, c.snap);
      Play(stick, c.track, std::string(c.name) + (manual ? " (polled)" : " (events)"));
      // Each track ends with a release, so the next stick starts with the pointer up and without
      // this one on the same area.
      GameObject::Destroy(stick->GetGameObject());
    }
}

TEST_F(JoystickTest, TheKnobStopsAtTheHandleRange) {
  FixedJoystick* stick = Make<FixedJoystick>(false, 0, AxisOptions::Both, false, [](FixedJoystick* j) { j->SetHandleRange(0.5f); });
  Play(stick, {{Act::Press, C + Vector2{150, 0}, {1, 0}}}, "past the rim");
  // The range scales only the knob's travel: full deflection moves it 100 x 0.5 = 50 pixels, while
  // the direction checked above is still 1.
  EXPECT_NEAR(stick->Handle()->AnchoredPosition().x, 50, 1e-3);
  // Disabling the stick lets go at once.
  stick->SetEnabled(false);
  // The pointer is still down and no frame has run, so the reset can only come from disabling the
  // stick.
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
  EXPECT_NEAR(stick->Handle()->AnchoredPosition().x, 0, 1e-3);
  // The track above has no release, and the pointer state is static, so it is let go by hand.
  PlatformInput::ReleasePointer();
}

TEST_F(JoystickTest, FloatingAndDynamicBasesAppearAtTheTouch) {
  // Inside the stick's area but away from the authored centre, so a base that failed to move to
  // the touch would be noticed.
  const Vector2 P{100, 150};
  for (bool manual : {false, true}) {
    std::string mode = manual ? " (polled)" : " (events)";
    FloatingJoystick* floating = Make<FloatingJoystick>(manual);
    // Hidden before the first touch, and hidden again by the release that ends each track.
    EXPECT_FALSE(floating->Background()->GetGameObject()->ActiveSelf());
    Play(floating,
         {{Act::Press, P, {0, 0}, P}, {Act::Move, P + Vector2{0, 150}, {0, 1}, P},
          {Act::Release, P, {0, 0}, std::nullopt, false}},
         "floating" + mode);
    GameObject::Destroy(floating->GetGameObject());

    // Threshold 1: a drag to 1.5 radii moves the base half a radius toward the finger.
    DynamicJoystick* dynamic = Make<DynamicJoystick>(manual);
    // The finger goes to (250, 150), 1.5 radii from the base at (100, 150). The excess of 0.5
    // moves the base to (150, 150), exactly one radius away. The repeated sample checks that it
    // then rests there instead of creeping on with each frame.
    Play(dynamic,
         {{Act::Press, P, {0, 0}, P},
          {Act::Move, P + Vector2{150, 0}, {1, 0}, P + Vector2{50, 0}},
          {Act::Move, P + Vector2{150, 0}, {1, 0}, P + Vector2{50, 0}},
          {Act::Release, P, {0, 0}, std::nullopt, false}},
         "dynamic" + mode);
    GameObject::Destroy(dynamic->GetGameObject());
  }
}

TEST_F(JoystickTest, AVariableStickSwitchesBetweenTheThreeBehaviours) {
  const Vector2 P{100, 150};
  // No mode is set before the first track, so it also checks that the stick starts out fixed.
  VariableJoystick* stick = Make<VariableJoystick>(false);
  Play(stick, {{Act::Press, C + Vector2{0, 50}, {0, 0.5f}, C}, {Act::Release, C, {0, 0}, C}}, "fixed");

  stick->SetMode(JoystickType::Floating);
  // The mode change alone hides the base, with neither a frame nor a touch in between.
  EXPECT_FALSE(stick->Background()->GetGameObject()->ActiveSelf());
  Play(stick,
       {{Act::Press, P, {0, 0}, P}, {Act::Move, P + Vector2{150, 0}, {1, 0}, P},
        {Act::Release, P, {0, 0}, std::nullopt, false}},
       "floating");

  stick->SetMode(JoystickType::Dynamic);
  Play(stick,
       {{Act::Press, P, {0, 0}, P}, {Act::Move, P + Vector2{150, 0}, {1, 0}, P + Vector2{50, 0}},
        {Act::Release, P, {0, 0}, std::nullopt, false}},
       "dynamic");

  // Back to fixed: the base returns to its authored place, not to the last touch.
  stick->SetMode(JoystickType::Fixed);
  // Had the base stayed at (150, 150), where the dynamic track moved it, this press at (150, 300)
  // would read as straight up instead of half left.
  Play(stick, {{Act::Press, C + Vector2{-50, 0}, {-0.5f, 0}, C}, {Act::Release, C, {0, 0}, C}}, "fixed again");
}

TEST_F(JoystickTest, ArrowKeysSteerWhileNoPointerDoes) {
  FixedJoystick* stick = Make<FixedJoystick>(false, 0, AxisOptions::Horizontal);
  PlatformInput::PressKey(engine::KeyCode::RightArrow);
  PlatformInput::PressKey(engine::KeyCode::UpArrow);
  Step();
  // Right and up together form a diagonal of length 1, and only then is the vertical part dropped;
  // filtering first would leave x at 1.
  EXPECT_NEAR(stick->Direction().x, 0.7071f, 1e-4);
  EXPECT_EQ(stick->Direction().y, 0);
  // A touch takes over; letting go of it and of the keys stops the stick.
  Play(stick, {{Act::Press, C + Vector2{-50, 0}, {-0.5f, 0}}}, "touch");
  // The keys go up while the touch still holds the stick; if they were still down at the release,
  // they would steer again. The last sample runs one more frame with no input at all.
  PlatformInput::ReleaseKey(engine::KeyCode::RightArrow);
  PlatformInput::ReleaseKey(engine::KeyCode::UpArrow);
  Play(stick, {{Act::Release, C, {0, 0}}, {Act::Move, C, {0, 0}}}, "released");
}

}  // namespace
