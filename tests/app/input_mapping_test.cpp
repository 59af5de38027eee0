/*
 * Feeds hand-made SDL events to the input mapping and reads the result back through the engine's
 * PlatformInput, with no window involved. Pointer and key events are applied first and then a Step
 * runs a frame, after which the down, held and up states are checked. The touch count is read
 * straight after the events. The last test checks the key table alone.
 */
#include <gtest/gtest.h>

#include "app/shopfloor/input_mapping.h"
#include "engine/input.h"
#include "tests/testing/driver_fixture.h"

namespace {
using engine::KeyCode;
using engine::PlatformInput;
using engine::Vector2;

// SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
// motion for a move, button for a press or release.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

class InputMappingTest : public testing_support::DriverTest {
 protected:
  // Stands for a drawable 960 pixels high with two pixels to each window unit. The expected
  // positions in the tests depend on both numbers.
  void Apply(const SDL_Event& e, bool uiHasPointer = false) { mapping.Apply(e, 960, 2.0f, uiHasPointer); }
  shopfloor::InputMapping mapping;
};

TEST_F(InputMappingTest, MouseDragIsThePrimaryPointer) {
  // Window units times the pixel scale, y flipped to the bottom-left origin.
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 100, 30));
  Step();
  EXPECT_TRUE(PlatformInput::PointerDown());
  EXPECT_TRUE(PlatformInput::PointerHeld());
  // x is 100 * 2 = 200, and y is 960 - 30 * 2 = 900.
  EXPECT_EQ(PlatformInput::PointerPosition(), (Vector2{200, 900}));
  Apply(Mouse(SDL_MOUSEMOTION, 150, 40));
  Step();
  // Down holds only for the frame of the press, while held lasts until the release.
  EXPECT_FALSE(PlatformInput::PointerDown());
  EXPECT_TRUE(PlatformInput::PointerHeld());
  EXPECT_EQ(PlatformInput::PointerPosition(), (Vector2{300, 880}));
  Apply(Mouse(SDL_MOUSEBUTTONUP, 160, 40));
  Step();
  EXPECT_TRUE(PlatformInput::PointerUp());
  EXPECT_FALSE(PlatformInput::PointerHeld());
  EXPECT_EQ(PlatformInput::PointerPosition(), (Vector2{320, 880}));
}

TEST_F(InputMappingTest, OtherButtonsAndPressesOnTheOverlayAreNotTheGames) {
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), /*uiHasPointer=*/true);
  Step();
  EXPECT_FALSE(PlatformInput::PointerHeld());
  // A press the game got is released even when the release lands on the overlay.
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  // Press and release arrive before the same Step, so that one frame reports both down and up, and
  // the pointer is no longer held. A quick click is not lost.
  Apply(Mouse(SDL_MOUSEBUTTONUP, 10, 10), true);
  Step();
  EXPECT_TRUE(PlatformInput::PointerDown());
  EXPECT_TRUE(PlatformInput::PointerUp());
  EXPECT_FALSE(PlatformInput::PointerHeld());
}

TEST_F(InputMappingTest, KeysAndLosingTheFocus) {
  Apply(Key(SDL_KEYDOWN, SDLK_LEFT));
  Apply(Key(SDL_KEYDOWN, SDLK_F1));
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  Step();
  EXPECT_TRUE(PlatformInput::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(PlatformInput::GetKey(KeyCode::F1));
  // Releases whatever is still down without any key-up or button-up event having arrived, and the
  // game sees it as a normal release in the next frame.
  mapping.ReleaseAll();
  Step();
  EXPECT_TRUE(PlatformInput::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(PlatformInput::GetKey(KeyCode::F1));
  EXPECT_FALSE(PlatformInput::PointerHeld());
}

TEST_F(InputMappingTest, FingersDownAreTheTouchCount) {
  auto finger = [](Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    return e;
  };
  for (SDL_FingerID id : {7, 8, 8, 9}) Apply(finger(SDL_FINGERDOWN, id));  // a repeated down is one finger
  EXPECT_EQ(PlatformInput::TouchCount(), 3);
  Apply(finger(SDL_FINGERUP, 8));
  Apply(finger(SDL_FINGERUP, 42));  // never down
  // Finger 8 went down twice but one release removes it, which leaves 7 and 9. The release of the
  // unknown finger 42 changes nothing.
  EXPECT_EQ(PlatformInput::TouchCount(), 2);
  mapping.ReleaseAll();
  EXPECT_EQ(PlatformInput::TouchCount(), 0);
  // Finger 7 was down before the release of everything, so counting it again shows that its id was
  // forgotten too.
  Apply(finger(SDL_FINGERDOWN, 7));
  EXPECT_EQ(PlatformInput::TouchCount(), 1);
}

TEST(KeyMapTest, MapsTheKeysTheGameReads) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_F1, KeyCode::F1},            {SDLK_F12, KeyCode::F12},
      {SDLK_a, KeyCode::A},            {SDLK_z, KeyCode::Z},              {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},       {SDLK_ESCAPE, KeyCode::Escape},    {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_SPACE, KeyCode::Space},    {SDLK_RETURN, KeyCode::Return},    {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_F13, KeyCode::None},       {SDLK_CAPSLOCK, KeyCode::None},
  };
  // Several SDL keys may share one game key, as Escape and the back key do, and a key without a
  // counterpart gives None.
  for (const auto& c : cases) EXPECT_EQ(shopfloor::MapKey(c.sdl), c.key) << "key " << c.sdl;
}

}  // namespace
