// Keeps a world-canvas widget that points at its target in view. While the target is off
// screen or behind the camera, the widget stands at the edge of the view nearest to it, inside
// by a margin (a fraction of the screen height), with its pointer moved to the side of its
// body that faces the target and turned toward it (screen_edge_placement.h); once the target is
// in view the widget stands over it again with its pointer as authored, its body moved sideways
// as far as it takes to stay inside the view. It runs after the
// world canvas has moved the widget onto its target and after the camera brain has placed the
// camera for the frame, so what it places is what is drawn. The world canvas faces the camera,
// so a direction on screen is one in the widget's plane.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace Game::Scripts::Runtime::UI {

class OffScreenPointer : public engine::Component {
 public:
  static constexpr int EXECUTION_ORDER = 1010;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_pointer", &OffScreenPointer::_pointer)
        .Add("_body", &OffScreenPointer::_body)
        .Add("_margin", &OffScreenPointer::_margin);
  }
  void Setup(engine::ui::RectTransform* pointer, engine::ui::RectTransform* body, float margin);

  int ExecutionOrder() const override { return EXECUTION_ORDER; }
  // The widget stands at the edge of the view, pointing toward its target.
  [[nodiscard]] bool IsAtEdge() const { return _atEdge; }

 protected:
  void Awake() override { RememberPointer(); }
  void LateUpdate() override;
  void OnDisable() override { Restore(); }

 private:
  void RememberPointer();
  void Restore();

  engine::Ref<engine::ui::RectTransform> _pointer;
  engine::Ref<engine::ui::RectTransform> _body;
  float _margin = 0.02f;

  engine::Vector2 _pointerRest;
  engine::Quaternion _pointerRestRotation = engine::Quaternion::Identity();
  bool _atEdge = false;
  bool _moved = false;  // the pointer is away from its authored place
};

}  // namespace Game::Scripts::Runtime::UI
