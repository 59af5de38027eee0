/*
 * Opens an SDL window with an OpenGL context and answers its size in pixels. The constructor takes
 * SDL, the window and the context in that order, and the destructor gives them back in reverse.
 */
#include "app/shopfloor/window.h"

#include "app/shopfloor/window_size.h"

#include <SDL.h>

#include <stdexcept>

namespace shopfloor {

Window::Window(const std::string& title, int width, int height, bool hidden) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // SDL reads these attributes when it creates the window, so they have to be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // One missing dimension replaces both: 540 x 0 on a display with 1366 x 768 usable opens at 396
  // x 704.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{};
    WindowSize fit = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? FitWindowSize(usable.w, usable.h) : FALLBACK_WINDOW;
    width = fit.width;
    height = fit.height;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!_window) {
    // The destructor does not run when a constructor throws, so each failure undoes the earlier
    // steps itself, copying SDL's message before the clean-up calls can change it.
    std::string error = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot create the window: " + error);
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(_window);
    SDL_Quit();
    throw std::runtime_error("cannot create an OpenGL 3.3 core context: " + error);
  }
  SDL_GL_MakeCurrent(_window, _context);
}

Window::~Window() {
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
  SDL_Quit();
}

int Window::PixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int Window::PixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

float Window::PixelScale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return w > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(w) : 1.0f;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

void Window::SetVsync(bool on) {
  int want = on ? 1 : 0;
  // _vsync starts at -1, which matches neither 0 nor 1, so the first call always reaches SDL.
  if (want == _vsync) return;
  _vsync = want;
  SDL_GL_SetSwapInterval(want);
}

}  // namespace shopfloor
