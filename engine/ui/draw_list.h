// What the front-end draws of the user interface, collected once per frame in draw order:
// root canvases by sorting order, then each canvas's tree (see canvas_walk.h).
#pragma once

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

class Image;
class Text;

struct UiDrawItem {
  const Canvas* canvas = nullptr;
  Canvas::RenderMode renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Bottom-left, top-left, top-right, bottom-right in world space; screen pixels on a
  // screen overlay canvas.
  std::array<Vector3, 4> worldCorners{};
  Rect screenRect;  // bounds of the corners; meaningful on screen overlay canvases
  Color color;      // with the canvas groups' alpha applied
  float scale = 1;  // canvas units to world units (for font sizes)
  // Exactly one is set: read sprite, fill type, method, origin and amount from the image, or
  // the string, font size and alignment from the text.
  const Image* image = nullptr;
  const Text* text = nullptr;
};

// Clears out and fills it (reusing its capacity).
void CollectDrawList(std::vector<UiDrawItem>& out);

}  // namespace engine::ui
