/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the Transform's local x and y in
 * step with it. Sizes come from the fields alone, recursing up through the parents. Positions go
 * through Absorb, which takes in outside Transform moves, then Apply, which writes the Transform
 * and remembers what it wrote. Keep that order when changing a field, or Apply overwrites a
 * pending move.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(RectTransform, "RectTransform");

RectTransform* RectTransform::ParentRectTransform() const {
  GameObject* go = GetGameObject();
  return go && go->Parent() ? go->Parent()->GetComponent<RectTransform>() : nullptr;
}

// Only the direct parent counts. Without a RectTransform there, the anchors have no effect and the
// size is the size delta alone.
Rect RectTransform::ParentRect() const {
  RectTransform* parent = ParentRectTransform();
  return parent ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
  Rect p = ParentRect();
  // Stretched across a parent 400 wide with a size delta of -20, the width is 380 and, with pivot
  // 0.5, x is -190.
  float w = (_anchorMax.x - _anchorMin.x) * p.width + _sizeDelta.x;
  float h = (_anchorMax.y - _anchorMin.y) * p.height + _sizeDelta.y;
  return {-_pivot.x * w, -_pivot.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
  Rect p = ParentRect();
  Vector2 lo{p.x + _anchorMin.x * p.width, p.y + _anchorMin.y * p.height};
  Vector2 hi{p.x + _anchorMax.x * p.width, p.y + _anchorMax.y * p.height};
  return {lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
}

void RectTransform::Absorb() {
  // Before the first Apply there is nothing to compare with, so the anchored position stands.
  if (!_applied || !GetGameObject()) return;
  Vector3 local = GetTransform().LocalPosition();
  // Subtracts the reference of the last Apply, not a fresh one, so that a parent resized since
  // then does not count as a move.
  if (local.x != _appliedLocal.x || local.y != _appliedLocal.y)
    _anchoredPosition = Vector2{local.x, local.y} - _appliedReference;
}

void RectTransform::Apply() {
  if (!GetGameObject()) return;
  Vector2 reference = AnchorReference();
  Vector3 local = GetTransform().LocalPosition();
  local.x = reference.x + _anchoredPosition.x;
  local.y = reference.y + _anchoredPosition.y;
  GetTransform().SetLocalPosition(local);
  _appliedLocal = {local.x, local.y};
  _appliedReference = reference;
  _applied = true;
}

void RectTransform::Synchronise() {
  Absorb();
  Apply();
}

Vector2 RectTransform::AnchoredPosition() {
  Absorb();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // No Absorb here: both coordinates are replaced, so a pending Transform move is dropped.
  _anchoredPosition = v;
  Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Absorb();
  _anchorMin = v;
  Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Absorb();
  _anchorMax = v;
  Apply();
}
void RectTransform::SetPivot(Vector2 v) {
  Absorb();
  _pivot = v;
  Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Absorb();
  _sizeDelta = v;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect p = ParentRect();
  Vector2 d = _sizeDelta;
  // Solves GetRect's formula for the delta: a width of 380 stretched across a parent of 400 gives
  // -20.
  if (axis == Axis::Horizontal)
    d.x = size - (_anchorMax.x - _anchorMin.x) * p.width;
  else
    d.y = size - (_anchorMax.y - _anchorMin.y) * p.height;
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Absorb();
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  // y grows upwards, so Top is a far edge, where offsets turn negative: Top with inset 10, size 40
  // and pivot 0.5 gives -10 - 20 = -30, while Left gives 30.
  bool far = edge == Edge::Right || edge == Edge::Top;
  float anchor = far ? 1.0f : 0.0f;
  if (horizontal) {
    _anchorMin.x = _anchorMax.x = anchor;
    _sizeDelta.x = size;
    _anchoredPosition.x = far ? -inset - size * (1.0f - _pivot.x) : inset + size * _pivot.x;
  } else {
    _anchorMin.y = _anchorMax.y = anchor;
    _sizeDelta.y = size;
    _anchoredPosition.y = far ? -inset - size * (1.0f - _pivot.y) : inset + size * _pivot.y;
  }
  Apply();
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
  Synchronise();
  Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::ScreenRect() {
  auto c = WorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  // Rotation can make any corner the outermost, so all four are compared.
  for (const Vector3& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) {
  Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (!canvas || canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay) return false;
  Synchronise();
  Vector3 world{screenPoint.x, screenPoint.y, GetTransform().Position().z};
  Vector3 local = GetTransform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

// Testing in local space honours rotation and scale. Edges count as inside, and a rectangle of
// negative width or height contains nothing.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
  Rect r = GetRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine::ui
