// The Dear ImGui context with its SDL2 and OpenGL3 back ends: events in, one frame of
// drawing out. The user interface and the debug overlay draw through it.
#pragma once

union SDL_Event;
struct ImFont;

namespace shopfloor {

class Window;

class ImGuiLayer {
 public:
  explicit ImGuiLayer(Window& window);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // True when ImGui used the event (the pointer is over one of its windows).
  bool ProcessEvent(const SDL_Event& event);
  bool WantsMouse() const;
  void BeginFrame();
  void EndFrame();  // renders into the current framebuffer
  // A font large enough to scale down cleanly; ImGui's built-in font when none was found.
  ImFont* Font() const { return _font; }

 private:
  ImFont* _font = nullptr;
};

}  // namespace shopfloor
