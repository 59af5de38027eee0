#include "game/ui/widgets/off_screen_pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "game/ui/widgets/screen_edge_placement.h"

namespace Game::Scripts::Runtime::UI {

using engine::Vector2;
using engine::Vector3;

void OffScreenPointer::Setup(engine::ui::RectTransform* pointer, engine::ui::RectTransform* body, float margin) {
  Restore();
  _pointer = engine::Ref<engine::ui::RectTransform>(pointer);
  _body = engine::Ref<engine::ui::RectTransform>(body);
  _margin = margin;
  RememberPointer();
}

void OffScreenPointer::RememberPointer() {
  if (engine::ui::RectTransform* pointer = _pointer.Get()) {
    _pointerRest = pointer->AnchoredPosition();
    _pointerRestRotation = pointer->GetTransform().LocalRotation();
  }
}

void OffScreenPointer::Restore() {
  _atEdge = false;
  if (!_moved) return;
  _moved = false;
  if (engine::ui::RectTransform* pointer = _pointer.Get()) {
    pointer->GetTransform().SetLocalRotation(_pointerRestRotation);
    pointer->SetAnchoredPosition(_pointerRest);
  }
}

void OffScreenPointer::LateUpdate() {
  engine::Camera* camera = engine::Camera::Current();
  engine::ui::RectTransform* pointer = _pointer.Get();
  engine::ui::RectTransform* body = _body.Get();
  if (!camera || !pointer || !body) {
    _placed = false;
    return Restore();
  }
  const float depth = Place(*camera, *pointer, *body);
  Blend(*camera, *pointer, depth);
}

OffScreenPointer::Shown OffScreenPointer::ShownNow(engine::Camera& camera, engine::ui::RectTransform& pointer) const {
  const engine::Transform& root = GetTransform();
  Vector3 at = camera.WorldToScreenPoint(root.Position());
  const engine::Transform& arrow = pointer.GetTransform();
  return {{at.x, at.y}, root.InverseTransformPoint(arrow.Position()), arrow.LocalRotation()};
}

void OffScreenPointer::Blend(engine::Camera& camera, engine::ui::RectTransform& pointer, float depth) {
  Shown now = ShownNow(camera, pointer);
  if (_placed && _atEdge != _wasAtEdge) {
    _blendFrom = _last;
    _blendLeft = BLEND_SECONDS;
  }
  _placed = true;
  _wasAtEdge = _atEdge;
  if (_blendLeft > 0) {
    _blendLeft = std::max(_blendLeft - engine::Time::UnscaledDeltaTime(), 0.0f);
    float t = 1 - _blendLeft / BLEND_SECONDS;
    t = t * t * (3 - 2 * t);
    now = {Vector2::Lerp(_blendFrom.screen, now.screen, t), Vector3::Lerp(_blendFrom.pointer, now.pointer, t),
           engine::Quaternion::Slerp(_blendFrom.pointerRotation, now.pointerRotation, t)};
    engine::Transform& root = GetTransform();
    root.SetPosition(camera.ScreenToWorldPoint({now.screen.x, now.screen.y, depth}));
    engine::Transform& arrow = pointer.GetTransform();
    pointer.Synchronise();  // so that the rectangle takes the move below into its anchored position
    arrow.SetPosition(root.TransformPoint(now.pointer));
    arrow.SetLocalRotation(now.pointerRotation);
    _moved = true;
  }
  _last = now;
}

float OffScreenPointer::Place(engine::Camera& camera, engine::ui::RectTransform& pointer,
                              engine::ui::RectTransform& body) {
  engine::Transform& root = GetTransform();
  const Vector3 target = camera.WorldToScreenPoint(root.Position());
  const bool behind = target.z < camera.NearClipPlane();
  const float depth = std::max(std::abs(target.z), camera.NearClipPlane());
  const Vector2 screen{static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())};

  // The body in the widget's own units, and the pixels one unit covers at the target's depth.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& corner : body.WorldCorners()) {
    Vector3 local = root.InverseTransformPoint(corner);
    lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
    hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
  }
  // The pointer turns about its centre, which stands half its size out from the body: turned
  // any way it reaches no farther out than its diagonal.
  const Vector2 pointerSize = pointer.Size();
  const float reachOut = std::hypot(pointerSize.x, pointerSize.y);
  float viewHeight =
      (camera.ViewportToWorldPoint({0.5f, 1, depth}) - camera.ViewportToWorldPoint({0.5f, 0, depth})).Magnitude();
  const float pixels = viewHeight > 0 ? root.LossyScale().y * screen.y / viewHeight : 0;
  WidgetReach reach{std::max(reachOut - lo.x, 0.0f) * pixels, std::max(hi.x + reachOut, 0.0f) * pixels,
                    std::max(reachOut - lo.y, 0.0f) * pixels, std::max(hi.y + reachOut, 0.0f) * pixels};

  const float margin = _margin * screen.y;
  EdgePlacement placement = PlaceOnScreen({target.x, target.y}, behind, screen, reach, margin);
  engine::Transform& arrow = pointer.GetTransform();
  if (placement.onScreen) {
    // Over the target; a body that would cross the side of the view moves in, its pointer
    // staying over the target.
    Restore();
    float shift =
        ShiftIntoView(target.x, screen.x, std::max(-lo.x, 0.0f) * pixels, std::max(hi.x, 0.0f) * pixels, margin);
    if (shift == 0) return depth;
    Vector3 pointerAt = arrow.Position();
    root.SetPosition(camera.ScreenToWorldPoint({target.x + shift, target.y, depth}));
    pointer.Synchronise();  // so that the rectangle takes the move below into its anchored position
    arrow.SetPosition(pointerAt);
    _moved = true;
    return depth;
  }
  Restore();
  _atEdge = _moved = true;
  root.SetPosition(camera.ScreenToWorldPoint({placement.position.x, placement.position.y, depth}));

  // The direction in the widget's plane; the pointer just outside the body's edge that way.
  const engine::Transform& view = camera.GetTransform();
  Vector3 along =
      root.InverseTransformDirection(view.Right() * placement.direction.x + view.Up() * placement.direction.y);
  float length = std::hypot(along.x, along.y);
  Vector2 direction = length > 1e-6f ? Vector2{along.x / length, along.y / length} : Vector2{0, -1};
  Vector2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  Vector2 edge = BoxExit(centre, {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f}, direction);
  float out = std::max(pointerSize.x, pointerSize.y) * 0.5f;
  pointer.Synchronise();  // so that the rectangle takes the move below into its anchored position
  arrow.SetPosition(root.TransformPoint({edge.x + direction.x * out, edge.y + direction.y * out, 0}));
  arrow.SetRotation(root.Rotation() * engine::Quaternion::AngleAxis(PointerAngle(direction), Vector3::Forward()));
  return depth;
}

ENGINE_REGISTER_TYPE(OffScreenPointer, "OffScreenPointer");

}  // namespace Game::Scripts::Runtime::UI
