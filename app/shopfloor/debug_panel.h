// The debug panel of the windowed game: F1 shows or hides it. While shown, each frame it puts
// the controls of every enabled world graph overlay (level loads, completion, the event log)
// into the engine's debug overlay list, which the front-end draws, and runs a clicked button's
// action.
#pragma once

#include "engine/world.h"

namespace shopfloor {

class DebugPanel {
 public:
  // Subscribes to the world's draw step; construct it before the front-end draws.
  DebugPanel(engine::World& world, bool visible);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  bool Visible() const { return _visible; }

 private:
  void EmitControls();
  engine::World& _world;
  bool _visible = false;
};

}  // namespace shopfloor
