/*
 * Plays a scripted drag as pointer input, moving the pointer before it is pressed or released, and
 * does nothing without a drag or once it has let go.
 */
#include "app/shopfloor/pointer_script.h"

#include <algorithm>

#include "engine/input.h"

namespace shopfloor {

void PointerScript::BeforeFrame(double seconds, int pixelHeight, float pixelScale) {
  if (!_drag || _released || seconds < PRESS_SECONDS) return;
  const auto& d = *_drag;
  // From here on, time counts from the press: game time 0.625 becomes 0.125, half of the slide.
  seconds -= PRESS_SECONDS;
  double t = std::clamp(seconds / SLIDE_SECONDS, 0.0, 1.0);
  double x = d[0] + (d[2] - d[0]) * t;
  double y = d[1] + (d[3] - d[1]) * t;
  // Turns top-left window units into pixels from the bottom: y 100 at scale 2 and height 800 gives
  // 600.
  engine::PlatformInput::SetPointerPosition(
      {static_cast<float>(x * pixelScale), static_cast<float>(pixelHeight - y * pixelScale)});
  if (!_pressed) {
    _pressed = true;
    engine::PlatformInput::PressPointer();
  } else if (d[4] > 0 && seconds >= d[4]) {
    _released = true;
    engine::PlatformInput::ReleasePointer();
  }
}

}  // namespace shopfloor
