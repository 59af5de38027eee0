// Draws the engine's user interface (engine/ui/draw_list.h) with ImGui's draw lists: images
// (plain rectangles of their colour, filled in part when asked; pictures are not loaded) and
// texts, world-space canvases projected through the current camera under the screen
// overlay canvases. Engine screen pixels have their origin at the bottom-left; ImGui's at the
// top-left in window units, hence the flip and the pixel scale.
#pragma once

#include <vector>

#include "engine/ui/draw_list.h"

struct ImDrawList;
struct ImFont;

namespace shopfloor {

class UiDrawing {
 public:
  // screenHeight in engine pixels; pixelScale pixels per ImGui unit.
  void Draw(ImDrawList& drawList, ImFont* font, int screenHeight, float pixelScale);

 private:
  std::vector<engine::ui::UiDrawItem> _items;
  std::vector<engine::Vector2> _fan;
};

}  // namespace shopfloor
