// The debug panel of the windowed game: F1 shows or hides it. While shown, each frame it puts
// the controls of every enabled world graph overlay (level loads, completion, the loaded
// scenes) into the engine's debug overlay list, which the front-end draws on an opaque
// backing, and runs a clicked button's action.
//
// Decision: the overlays place their controls for a 1080-pixel-wide phone screen; on the
// desktop the panel lays them out itself at a fixed, readable size instead (the buttons in one
// row, then one line per label, FONT_SIZE window units), in the top-left corner and at most as
// wide as the window, so it covers little of the store at any window size. "Load next" is left
// out while the current level has no next one.
#pragma once

#include "engine/world.h"

namespace shopfloor {

class DebugPanel {
 public:
  static constexpr float MARGIN = 8, WIDTH = 330, BUTTON_HEIGHT = 30, LABEL_HEIGHT = 22, GAP = 4;
  static constexpr int FONT_SIZE = 16;

  // Subscribes to the world's draw step; construct it before the front-end draws.
  DebugPanel(engine::World& world, bool visible);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  bool Visible() const { return _visible; }
  // Pixels per window unit (above 1 on high-density displays).
  void SetPixelScale(float scale) { _pixelScale = scale; }

 private:
  void EmitControls();
  engine::World& _world;
  bool _visible = false;
  float _pixelScale = 1;
};

}  // namespace shopfloor
