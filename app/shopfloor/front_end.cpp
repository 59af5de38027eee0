/*
 * Drives a windowed frame through PollEvents(), Draw() and Present(). Polling gives each SDL event
 * to ImGui first and to the input mapping second, and boils window events down to flags for the
 * caller. Drawing builds the draw list from the current camera, renders the scene, then layers the
 * user interface, debug overlay and optional panel inside one ImGui frame.
 */
#include "app/shopfloor/front_end.h"

#include <SDL.h>
#include <imgui.h>

#include "app/shopfloor/overlay_drawing.h"
#include "app/shopfloor/screenshot.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/time.h"

namespace shopfloor {

// _window is declared first in the class, so it exists before the ImGui layer that takes its
// handle and context, and outlives it.
FrontEnd::FrontEnd(int width, int height, bool hidden)
    : _window("Shopfloor", width, height, hidden),
      _scene(std::make_unique<SceneRenderer>()),
      _imgui(std::make_unique<ImGuiLayer>(_window)) {
  engine::PlatformInput::SetScreenSize(_window.PixelWidth(), _window.PixelHeight());
}

WindowEvents FrontEnd::PollEvents() {
  WindowEvents result;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    bool uiHasPointer = _imgui->ProcessEvent(event);
    // The mapping needs ImGui's answer for this same event to decide whether a press belongs to
    // the game.
    _input.Apply(event, _window.PixelHeight(), _window.PixelScale(), uiHasPointer);
    if (event.type == SDL_QUIT) result.quit = true;
    if (event.type != SDL_WINDOWEVENT) continue;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        result.quit = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        result.focusChanged = true;
        result.focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Key and button releases may go to another window once focus is lost, so anything held
        // would otherwise stay down.
        if (!result.focused) _input.ReleaseAll();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        result.pauseChanged = true;
        result.paused = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
        break;
      default:
        break;
    }
  }
  // Checked once after the queue is empty, so a burst of resize events writes the size at most
  // once.
  int w = _window.PixelWidth(), h = _window.PixelHeight();
  if (w != engine::PlatformInput::ScreenWidth() || h != engine::PlatformInput::ScreenHeight())
    engine::PlatformInput::SetScreenSize(w, h);
  return result;
}

void FrontEnd::Draw() {
  int w = _window.PixelWidth(), h = _window.PixelHeight();
  engine::BuildDrawList(engine::Camera::Current(), _drawList);
  _scene->Draw(_drawList, w, h);
  _imgui->BeginFrame();
  _ui.Draw(*ImGui::GetBackgroundDrawList(), _imgui->Font(), h, _window.PixelScale(),
           engine::Time::UnscaledDeltaTime());
  DrawDebugOverlay(_imgui->Font(), _window.PixelScale());
  if (_debugPanel)
    _panelDrawing.Draw(*_debugPanel, _imgui->Font(), static_cast<float>(w) / _window.PixelScale(),
                       static_cast<float>(h) / _window.PixelScale());
  _imgui->EndFrame();
  // Runs after EndFrame(), outside the ImGui frame.
  _panelDrawing.RunPending();
}

void FrontEnd::Present() { _window.Swap(); }

std::string FrontEnd::Screenshot(const std::filesystem::path& file) {
  return WriteScreenshot(file, _window.PixelWidth(), _window.PixelHeight());
}

}  // namespace shopfloor
