/*
 * Keeps pointer, keys, screen and touch count in one State record, which the writing functions
 * change and the queries read. Presses and releases pass through Press and Release, which flip a
 * held flag and stamp the coming frame's number. The down and up queries compare that stamp with
 * the current frame, so nothing has to be cleared when a frame ends.
 */
#include "engine/input.h"

#include <array>

#include "engine/statics.h"
#include "engine/world.h"

namespace engine {
namespace {
constexpr int DEFAULT_WIDTH = 1080;
constexpr int DEFAULT_HEIGHT = 1920;

struct ButtonState {
  bool held = false;
  // -1 keeps a button that was not pressed yet from matching frame 0.
  int downFrame = -1;
  int upFrame = -1;
};

struct State {
  Vector2 pointer;
  ButtonState pointerButton;
  std::array<ButtonState, PlatformInput::KEY_COUNT> keys{};
  int width = DEFAULT_WIDTH;
  int height = DEFAULT_HEIGHT;
  Rect safeArea{0, 0, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
  int targetFrameRate = -1;
  int touchCount = 0;
};

State& S() { return StaticState<State>(); }

// Without a current world the frame counts as 0, so a press made then is stamped 1.
int CurrentFrame() {
  World* w = World::TryCurrent();
  return w ? w->GetTime().frameCount : 0;
}

// A repeated press while held is dropped and cannot restamp downFrame. Pressed while frameCount is
// 7, the stamp is 8: down reads false for the rest of frame 7, true in 8 and false from 9 on.
void Press(ButtonState& b) {
  if (b.held) return;
  b.held = true;
  b.downFrame = CurrentFrame() + 1;
}
void Release(ButtonState& b) {
  if (!b.held) return;
  b.held = false;
  b.upFrame = CurrentFrame() + 1;
}

// Null for None and for codes outside 1 to 511; callers test for it, so such keys read as not
// pressed.
ButtonState* Key(KeyCode key) {
  int k = static_cast<int>(key);
  return k > 0 && k < PlatformInput::KEY_COUNT ? &S().keys[static_cast<std::size_t>(k)] : nullptr;
}
}  // namespace

void PlatformInput::SetPointerPosition(Vector2 pixels) { S().pointer = pixels; }
void PlatformInput::PressPointer() { Press(S().pointerButton); }
void PlatformInput::ReleasePointer() { Release(S().pointerButton); }
void PlatformInput::PressKey(KeyCode key) {
  if (ButtonState* b = Key(key)) Press(*b);
}
void PlatformInput::ReleaseKey(KeyCode key) {
  if (ButtonState* b = Key(key)) Release(*b);
}
void PlatformInput::SetScreenSize(int width, int height) {
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
  // Built from the clamped size; call SetSafeArea after this, or its area is lost.
  S().safeArea = {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void PlatformInput::SetSafeArea(Rect area) { S().safeArea = area; }

Vector2 PlatformInput::PointerPosition() { return S().pointer; }
bool PlatformInput::PointerDown() { return S().pointerButton.downFrame == CurrentFrame(); }
bool PlatformInput::PointerHeld() { return S().pointerButton.held; }
bool PlatformInput::PointerUp() { return S().pointerButton.upFrame == CurrentFrame(); }
bool PlatformInput::GetKeyDown(KeyCode key) {
  ButtonState* b = Key(key);
  return b && b->downFrame == CurrentFrame();
}
bool PlatformInput::GetKey(KeyCode key) {
  ButtonState* b = Key(key);
  return b && b->held;
}
bool PlatformInput::GetKeyUp(KeyCode key) {
  ButtonState* b = Key(key);
  return b && b->upFrame == CurrentFrame();
}
int PlatformInput::ScreenWidth() { return S().width; }
int PlatformInput::ScreenHeight() { return S().height; }
Rect PlatformInput::SafeArea() { return S().safeArea; }
int PlatformInput::TargetFrameRate() { return S().targetFrameRate; }
void PlatformInput::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void PlatformInput::SetTouchCount(int count) { S().touchCount = count < 0 ? 0 : count; }
int PlatformInput::TouchCount() { return S().touchCount; }

}  // namespace engine
