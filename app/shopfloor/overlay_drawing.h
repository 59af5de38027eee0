// Draws the engine's immediate-mode debug overlay (engine/render/debug_overlay.h) with ImGui
// buttons and labels in one borderless window with an opaque backing around the elements, and
// reports clicks back.
#pragma once

struct ImFont;

namespace shopfloor {

// pixelScale: pixels per ImGui unit.
void DrawDebugOverlay(ImFont* font, float pixelScale);

}  // namespace shopfloor
