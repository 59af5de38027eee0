// Draws the engine's user interface (engine/ui/draw_list.h) with ImGui's draw lists: images
// (their named picture from pictures.h, or a plain rectangle of their colour when they name
// none, filled in part when asked) and texts, world-space canvases projected through the
// current camera under the screen overlay canvases. The widgets of world-space canvases are
// kept apart on screen (label_spread.h): a widget is the outermost rectangle under an object
// that is not one; its lift and its slide ease toward the spread's over a short time
// (label_lift.h). An image naming a picture that does not exist shows a placeholder and is
// reported once per name. Engine screen pixels have their origin at the bottom-left; ImGui's
// at the top-left in window units, hence the flip and the pixel scale.
#pragma once

#include <string>
#include <vector>

#include "app/shopfloor/label_lift.h"
#include "app/shopfloor/label_spread.h"
#include "engine/ui/draw_list.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class GameObject;
}

namespace shopfloor {

class UiDrawing {
 public:
  // screenHeight in engine pixels; pixelScale pixels per ImGui unit; deltaTime the real
  // seconds since the previous draw (the widgets' lifts ease over it).
  void Draw(ImDrawList& drawList, ImFont* font, int screenHeight, float pixelScale, float deltaTime);

  // The picture names reported missing so far, in the order they were first drawn.
  const std::vector<std::string>& MissingPictures() const { return _missing; }

 private:
  void ReportMissing(const std::string& picture, const engine::GameObject* owner);

  std::vector<engine::ui::UiDrawItem> _items;
  std::vector<engine::Vector2> _fan;
  // Per item, its widget's index in _widgets (or none); per widget (its object), its screen
  // box, the rise and slide the spread gives it and those it is drawn with.
  std::vector<std::size_t> _itemWidget;
  std::vector<const void*> _widgets;
  std::vector<ScreenBox> _boxes;
  std::vector<float> _rises;
  std::vector<float> _slides;
  std::vector<float> _shownRises;
  std::vector<float> _shownSlides;
  LabelLifts _lifts;
  LabelLifts _slideEasing;
  std::vector<std::string> _missing;
};

}  // namespace shopfloor
