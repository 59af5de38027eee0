// Platform input: the primary pointer (mouse left button or first finger), keys, screen size,
// safe area and target frame rate. The front-end (or a test) writes into it between frames;
// the engine and the layers above read it during a frame.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and y up; the
// front-end flips window coordinates accordingly. The system back button arrives as Escape.
//
// Decision: a press or release written between frames N and N+1 (or during frame N) belongs
// to frame N+1, so the "went down / was released this frame" queries hold for exactly that
// frame whatever the order of writes and reads. A press and a release written for the same
// frame both show: down and up are true while held is false.
#pragma once

#include "engine/math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift = 304,
  LeftControl = 306,
};

class PlatformInput {
 public:
  static constexpr int KEY_COUNT = 512;

  // Written by the front-end.
  static void SetPointerPosition(Vector2 pixels);
  static void PressPointer();
  static void ReleasePointer();
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  // Also resets the safe area to the whole screen.
  static void SetScreenSize(int width, int height);
  static void SetSafeArea(Rect area);
  // Fingers on the screen (0 with a mouse).
  static void SetTouchCount(int count);

  // Read during a frame.
  static Vector2 PointerPosition();
  static bool PointerDown();  // went down this frame
  static bool PointerHeld();
  static bool PointerUp();  // released this frame
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static int ScreenWidth();
  static int ScreenHeight();
  static Rect SafeArea();
  static int TouchCount();

  // Frames per second the front-end aims for; -1 means as fast as the display allows.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
