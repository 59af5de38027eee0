// A canvas: the root of a tree of user-interface elements. A screen overlay canvas covers
// the screen (its world space is screen pixels, see engine/input.h) and scales its content by
// its scale factor, or by one derived from a reference resolution: a blend of the width and
// height ratios, or, with fitWholeReference, the smaller of them, so that the reference
// rectangle fits the screen whole at any aspect (content laid out for a portrait reference keeps
// its size against the screen's height on a wide window instead of growing with the width). A
// world-space canvas is a rectangle placed in the scene by its Transform.
//
// Once per frame, after every other after-update call, each root canvas lays out its tree:
// rectangles are synchronised top-down and each enabled layout group arranges its children.
// Nested canvases are plain parts of their root canvas's tree (no sorting of their own); a
// disabled canvas hides its tree.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
  // After every other after-update call.
  static constexpr int LAYOUT_ORDER = 10000;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("renderMode", &Canvas::_renderMode)
        .Add("sortingOrder", &Canvas::_sortingOrder)
        .Add("scaleFactor", &Canvas::_scaleFactor)
        .Add("referenceResolution", &Canvas::_referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Add("fitWholeReference", &Canvas::_fitWholeReference);
  }
  int ExecutionOrder() const override { return LAYOUT_ORDER; }

  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // The factor in use: from the reference resolution when one is set (screen overlay only),
  // else the authored factor.
  float ScaleFactor() const;
  void SetScaleFactor(float factor) { _scaleFactor = factor; }
  // Width (0) or height (1) weight when scaling to the reference resolution.
  void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight);
  // The smaller of the width and height ratios instead of their blend.
  void SetFitWholeReference(bool on) { _fitWholeReference = on; }

  bool IsRootCanvas() const;
  // The outermost enabled canvas above or on object (null when none).
  static Canvas* RootOf(const GameObject* object);
  // Enabled root canvases, by sorting order, then in the order they were enabled.
  static std::vector<Canvas*> RootCanvases();
  // The same into out (cleared first), reusing its capacity.
  static void RootCanvases(std::vector<Canvas*>& out);

  // Lays out this canvas's tree now.
  void Layout();
  // Lays out every root canvas now.
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  float _scaleFactor = 1.0f;
  Vector2 _referenceResolution;  // zero: use the scale factor
  float _matchWidthOrHeight = 0.0f;
  bool _fitWholeReference = false;
  EnabledInstances<Canvas>::Membership _enabled;
};

}  // namespace engine::ui
