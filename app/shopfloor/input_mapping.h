// Turns window events into the engine's platform input: the left mouse button (or a finger,
// which SDL reports as the mouse too) is the primary pointer, the fingers down are the touch
// count, keys are key states and the drawable size is the screen size. Window coordinates (top-left origin, window units) become
// engine pixels (bottom-left origin).
#pragma once

#include <SDL_events.h>
#include <SDL_keycode.h>

#include <vector>

#include "engine/input.h"

namespace shopfloor {

engine::KeyCode MapKey(SDL_Keycode key);

class InputMapping {
 public:
  // pixelHeight: drawable height; pixelScale: pixels per window unit; uiHasPointer: the debug
  // overlay is under the pointer, so a press there is not the game's.
  void Apply(const SDL_Event& event, int pixelHeight, float pixelScale, bool uiHasPointer);
  // Lets go of the pointer, every finger and every held key (the window lost the focus).
  void ReleaseAll();

 private:
  bool _pointerHeld = false;
  std::vector<SDL_FingerID> _fingers;
  bool _keysHeld[engine::PlatformInput::KEY_COUNT] = {};
};

}  // namespace shopfloor
