#include "app/shopfloor/debug_panel.h"

#include "engine/input.h"
#include "engine/render/debug_overlay.h"
#include "scene_management/debug/world_graph_manager_gui.h"

namespace shopfloor {
namespace Debug = corvane::SceneManagement::Runtime::Debug;

// The overlays lay their controls out for a phone screen of this width; the panel scales them
// to the window.
constexpr float LAYOUT_WIDTH = 1080.0f;

DebugPanel::DebugPanel(engine::World& world, bool visible) : _world(world), _visible(visible) { _world.onDraw.Add<&DebugPanel::EmitControls>(this); }

DebugPanel::~DebugPanel() { _world.onDraw.Remove<&DebugPanel::EmitControls>(this); }

void DebugPanel::EmitControls() {
  if (engine::PlatformInput::GetKeyDown(engine::KeyCode::F1)) _visible = !_visible;
  if (!_visible) return;
  float scale = static_cast<float>(engine::PlatformInput::ScreenWidth()) / LAYOUT_WIDTH;
  for (Debug::WorldGraphManagerGUI* gui : Debug::WorldGraphManagerGUI::Enabled()) {
    auto controls = gui->Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto& c = controls[i];
      engine::Rect rect{c.x * scale, c.y * scale, c.width * scale, c.height * scale};
      int fontSize = static_cast<int>(static_cast<float>(c.fontSize) * scale);
      if (c.kind == Debug::WorldGraphManagerGUI::Control::Kind::Button) {
        if (engine::DebugOverlay::Button(rect, c.text, fontSize)) gui->Press(i);
      } else {
        engine::DebugOverlay::Label(rect, c.text, fontSize);
      }
    }
  }
}

}  // namespace shopfloor
