// The windowed front-end of one run: the window, the scene renderer, the user interface, the
// debug overlay and the debug panel drawn with ImGui, and the input mapping. Draw() draws the
// world as it is now (the run calls it from the frame's draw step); Present() shows the frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/shopfloor/imgui_layer.h"
#include "app/shopfloor/input_mapping.h"
#include "app/shopfloor/panel_drawing.h"
#include "app/shopfloor/scene_renderer.h"
#include "app/shopfloor/ui_drawing.h"
#include "app/shopfloor/window.h"
#include "engine/render/draw_list.h"

namespace shopfloor {

struct WindowEvents {
  bool quit = false;
  bool focusChanged = false;
  bool focused = true;
  bool pauseChanged = false;
  bool paused = false;
};

class FrontEnd {
 public:
  FrontEnd(int width, int height, bool hidden = false);

  // Feeds pending window events to ImGui and the engine's input; writes the screen size.
  WindowEvents PollEvents();
  void Draw();
  void Present();
  // Empty on success, else the reason.
  std::string Screenshot(const std::filesystem::path& file);

  Window& GetWindow() { return _window; }
  const engine::DrawList& LastDrawList() const { return _drawList; }
  SceneRenderer& Scene() { return *_scene; }
  // The debug panel window drawn over the frame (null: none).
  void SetDebugPanel(DebugPanel* panel) { _debugPanel = panel; }

 private:
  Window _window;
  std::unique_ptr<SceneRenderer> _scene;
  std::unique_ptr<ImGuiLayer> _imgui;
  UiDrawing _ui;
  InputMapping _input;
  engine::DrawList _drawList;
  DebugPanel* _debugPanel = nullptr;
  PanelDrawing _panelDrawing;
};

}  // namespace shopfloor
