/*
 * Translates SDL events into calls on the engine's static PlatformInput, while remembering which
 * pointer, fingers and keys it has reported as down. That memory lets Apply() pair a release with
 * its press, and lets ReleaseAll() undo exactly what is still held when no further events will
 * arrive.
 */
#include "app/shopfloor/input_mapping.h"

#include <algorithm>

namespace shopfloor {

engine::KeyCode MapKey(SDL_Keycode key) {
  using engine::KeyCode;
  // SDL numbers these keys consecutively, so an offset suffices: SDLK_c is 2 past SDLK_a and gives
  // KeyCode::A + 2. The engine's letters, digits and function keys must stay consecutive too.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    default: return KeyCode::None;
  }
}

void InputMapping::Apply(const SDL_Event& event, int pixelHeight, float pixelScale, bool uiHasPointer) {
  using engine::PlatformInput;
  auto toPixels = [&](int x, int y) {
    // Scaling comes before the flip because pixelHeight is already in pixels: with height 960 and
    // scale 2, window y 100 becomes 960 - 200 = 760.
    return engine::Vector2{static_cast<float>(x) * pixelScale, static_cast<float>(pixelHeight) - static_cast<float>(y) * pixelScale};
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      PlatformInput::SetPointerPosition(toPixels(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || uiHasPointer) break;
      PlatformInput::SetPointerPosition(toPixels(event.button.x, event.button.y));
      PlatformInput::PressPointer();
      _pointerHeld = true;
      break;
    case SDL_MOUSEBUTTONUP:
      // Only a press the game received is released, and it is released even when the pointer has
      // since moved over ImGui; otherwise a drag ending there would never finish.
      if (event.button.button != SDL_BUTTON_LEFT || !_pointerHeld) break;
      PlatformInput::SetPointerPosition(toPixels(event.button.x, event.button.y));
      PlatformInput::ReleasePointer();
      _pointerHeld = false;
      break;
    case SDL_FINGERDOWN:
      // Each finger id is kept once, so a repeated down event cannot inflate the count.
      if (std::find(_fingers.begin(), _fingers.end(), event.tfinger.fingerId) == _fingers.end())
        _fingers.push_back(event.tfinger.fingerId);
      PlatformInput::SetTouchCount(static_cast<int>(_fingers.size()));
      break;
    case SDL_FINGERUP:
      std::erase(_fingers, event.tfinger.fingerId);
      PlatformInput::SetTouchCount(static_cast<int>(_fingers.size()));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      engine::KeyCode key = MapKey(event.key.keysym.sym);
      auto k = static_cast<int>(key);
      // The key's value indexes _keysHeld, so unmapped keys and values beyond the array stop here.
      if (key == engine::KeyCode::None || k >= engine::PlatformInput::KEY_COUNT) break;
      bool down = event.type == SDL_KEYDOWN;
      if (down)
        PlatformInput::PressKey(key);
      else
        PlatformInput::ReleaseKey(key);
      _keysHeld[k] = down;
      break;
    }
    default:
      break;
  }
}

// Calling this with nothing held reports nothing to the engine, so repeated calls are harmless.
void InputMapping::ReleaseAll() {
  if (_pointerHeld) engine::PlatformInput::ReleasePointer();
  _pointerHeld = false;
  if (!_fingers.empty()) engine::PlatformInput::SetTouchCount(0);
  _fingers.clear();
  for (int k = 0; k < engine::PlatformInput::KEY_COUNT; ++k)
    if (_keysHeld[k]) {
      engine::PlatformInput::ReleaseKey(static_cast<engine::KeyCode>(k));
      _keysHeld[k] = false;
    }
}

}  // namespace shopfloor
