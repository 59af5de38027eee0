// The rectangle of a user-interface object, placed relative to its parent's rectangle by
// anchors, a pivot, an anchored position and a size delta.
//
// The object's Transform stays the one source of its world placement: the rectangle writes
// the Transform's local position (x, y) from the anchors each time it is synchronised, and a
// move made through the Transform since then is taken into the anchored position first. So
// code may place an in-world widget by its Transform, and a stretched or anchored element
// follows when its parent's rectangle changes size.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("anchorMin", &RectTransform::_anchorMin)
        .Add("anchorMax", &RectTransform::_anchorMax)
        .Add("pivot", &RectTransform::_pivot)
        .Add("anchoredPosition", &RectTransform::_anchoredPosition)
        .Add("sizeDelta", &RectTransform::_sizeDelta);
  }

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  Vector2 AnchoredPosition();
  void SetAnchoredPosition(Vector2 v);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);
  // Sets the size on one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle on one axis to an edge of the parent, inset from it by inset, with
  // the given size (what layout groups use).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in the object's local space (its pivot at the origin).
  Rect GetRect() const;
  Vector2 Size() const { Rect r = GetRect(); return {r.width, r.height}; }
  // The parent's rectangle, or an empty one at the origin for a root.
  Rect ParentRect() const;
  RectTransform* ParentRectTransform() const;

  // Corners in world space: bottom-left, top-left, top-right, bottom-right. On a screen
  // overlay canvas world space is screen pixels.
  std::array<Vector3, 4> WorldCorners();
  // Screen-space bounds of the world corners (meaningful on screen overlay canvases).
  Rect ScreenRect();
  // Converts a screen point into the local space of the rectangle; false when the element is
  // not on a screen overlay canvas.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint);
  bool ContainsScreenPoint(Vector2 screenPoint);

  // Writes the Transform's local position from the anchors (taking in Transform moves first).
  void Synchronise();

 private:
  Vector2 AnchorReference() const;
  void Absorb();
  void Apply();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  // What the last synchronisation wrote, to detect moves made through the Transform.
  Vector2 _appliedLocal;
  Vector2 _appliedReference;
  bool _applied = false;
};

}  // namespace engine::ui
