// Keeps a world-canvas widget that points at its target in view. While the target is off
// screen or behind the camera, the widget stands at the edge of the view nearest to it, inside
// by a margin (a fraction of the screen height), with its pointer moved to the side of its
// body that faces the target and turned toward it (screen_edge_placement.h); once the target is
// in view the widget stands over it again with its pointer as authored, its body moved sideways
// as far as it takes to stay inside the view. Going from one of the two to the other, the widget
// and its pointer glide for BLEND_SECONDS (unscaled) from where they were drawn to where they
// now belong, so nothing jumps when the target crosses the edge of the view. It runs after the
// world canvas has moved the widget onto its target and after the camera brain has placed the
// camera for the frame, so what it places is what is drawn. The world canvas faces the camera,
// so a direction on screen is one in the widget's plane.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
}

namespace Game::Scripts::Runtime::UI {

class OffScreenPointer : public engine::Component {
 public:
  static constexpr int EXECUTION_ORDER = 1010;
  static constexpr float BLEND_SECONDS = 0.25f;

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
  void OnDisable() override {
    _placed = false;
    _blendLeft = 0;
    Restore();
  }

 private:
  void RememberPointer();
  void Restore();
  // Places the widget for this frame (at the edge or over its target); returns the target's
  // depth from the camera.
  float Place(engine::Camera& camera, engine::ui::RectTransform& pointer, engine::ui::RectTransform& body);
  // Where the widget stands on screen and its pointer in the widget's own space, as drawn.
  struct Shown {
    engine::Vector2 screen;
    engine::Vector3 pointer;
    engine::Quaternion pointerRotation = engine::Quaternion::Identity();
  };
  Shown ShownNow(engine::Camera& camera, engine::ui::RectTransform& pointer) const;
  // Starts a glide when the widget has gone to or from the edge since the last frame and moves
  // it along the glide that runs.
  void Blend(engine::Camera& camera, engine::ui::RectTransform& pointer, float depth);

  engine::Ref<engine::ui::RectTransform> _pointer;
  engine::Ref<engine::ui::RectTransform> _body;
  float _margin = 0.02f;

  engine::Vector2 _pointerRest;
  engine::Quaternion _pointerRestRotation = engine::Quaternion::Identity();
  bool _atEdge = false;
  bool _moved = false;   // the pointer is away from its authored place
  bool _placed = false;  // it was placed in an earlier frame since it was enabled
  bool _wasAtEdge = false;
  Shown _last;  // as drawn in the previous frame
  Shown _blendFrom;
  float _blendLeft = 0;  // seconds
};

}  // namespace Game::Scripts::Runtime::UI
