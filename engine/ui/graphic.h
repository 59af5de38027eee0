// The drawn elements of a canvas (images and texts): a colour and whether the pointer can
// hit them. They draw in hierarchy order within their root canvas: later draws on top.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("color", &Graphic::_color).Add("raycastTarget", &Graphic::_raycastTarget);
  }

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }

  RectTransform* GetRectTransform() const;
  // The root canvas this element draws on (null when outside any canvas).
  Canvas* GetCanvas() const;
  // The colour with the canvas groups' alpha applied: what is drawn.
  Color DrawColor() const;

 private:
  Color _color = Color::White();
  bool _raycastTarget = true;
};

}  // namespace engine::ui
