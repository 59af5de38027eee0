#include "app/shopfloor/debug_panel.h"

#include <algorithm>
#include <vector>

#include "engine/input.h"
#include "engine/render/debug_overlay.h"
#include "scene_management/debug/world_graph_manager_gui.h"
#include "scene_management/world_graph_manager.h"

namespace shopfloor {
namespace Debug = corvane::SceneManagement::Runtime::Debug;
namespace SM = corvane::SceneManagement::Runtime;
using Control = Debug::WorldGraphManagerGUI::Control;

namespace {

bool HasNextLevel() {
  SM::SceneHandle* next = nullptr;
  SM::WorldGraphManager* manager = SM::WorldGraphManager::CurrentManager();
  return manager && manager->TryGetNextLevel(next);
}

}  // namespace

DebugPanel::DebugPanel(engine::World& world, bool visible) : _world(world), _visible(visible) { _world.onDraw.Add<&DebugPanel::EmitControls>(this); }

DebugPanel::~DebugPanel() { _world.onDraw.Remove<&DebugPanel::EmitControls>(this); }

void DebugPanel::EmitControls() {
  if (engine::PlatformInput::GetKeyDown(engine::KeyCode::F1)) _visible = !_visible;
  if (!_visible) return;
  const float s = _pixelScale;
  const float screenWidth = static_cast<float>(engine::PlatformInput::ScreenWidth()) / s;
  const float width = std::max(0.0f, std::min(WIDTH, screenWidth - 2 * MARGIN));
  const int fontSize = static_cast<int>(static_cast<float>(FONT_SIZE) * s);
  const engine::Action loadNext(&SM::WorldGraphManager::TryLoadNextLevel);
  const bool hasNext = HasNextLevel();
  float y = MARGIN;
  for (Debug::WorldGraphManagerGUI* gui : Debug::WorldGraphManagerGUI::Enabled()) {
    auto controls = gui->Controls();
    std::vector<std::size_t> buttons, labels;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].kind == Control::Kind::Label) {
        labels.push_back(i);
      } else if (hasNext || !(controls[i].onClick == loadNext)) {
        buttons.push_back(i);
      }
    }
    if (!buttons.empty()) {
      float buttonWidth = (width - GAP * static_cast<float>(buttons.size() - 1)) / static_cast<float>(buttons.size());
      float x = MARGIN;
      for (std::size_t i : buttons) {
        engine::Rect rect{x * s, y * s, buttonWidth * s, BUTTON_HEIGHT * s};
        if (engine::DebugOverlay::Button(rect, controls[i].text, fontSize)) gui->Press(i);
        x += buttonWidth + GAP;
      }
      y += BUTTON_HEIGHT + GAP;
    }
    for (std::size_t i : labels) {
      engine::DebugOverlay::Label({MARGIN * s, y * s, width * s, LABEL_HEIGHT * s}, controls[i].text, fontSize);
      y += LABEL_HEIGHT;
    }
    y += GAP;
  }
}

}  // namespace shopfloor
