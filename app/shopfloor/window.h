// The window and its OpenGL 3.3 core context. Creating one initialises SDL's video; the
// headless run never creates one, so SDL stays untouched there.
#pragma once

#include <string>

struct SDL_Window;

namespace shopfloor {

class Window {
 public:
  // A width or height of 0 picks the default size for the display (window_size.h).
  // Throws std::runtime_error naming what failed (no display, no GL 3.3 context).
  Window(const std::string& title, int width, int height, bool hidden = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return _window; }
  void* Context() const { return _context; }
  // Drawable size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // Pixels per window coordinate (above 1 on high-density displays).
  float PixelScale() const;
  void Swap();
  // Waits for the display between swaps (on when the game sets no target frame rate).
  void SetVsync(bool on);

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  int _vsync = -1;
};

}  // namespace shopfloor
