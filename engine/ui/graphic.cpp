/*
 * Looks up an element's rectangle, root canvas and drawn colour afresh on each call; group alpha
 * multiplies a copy, so the stored colour stays unfaded.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Canvas::RootOf(GetGameObject()); }

Color Graphic::DrawColor() const {
  Color c = _color;
  c.a *= CanvasGroup::AlphaAt(GetGameObject());
  return c;
}

}  // namespace engine::ui
