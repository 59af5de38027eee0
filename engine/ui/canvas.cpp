/*
 * Finds the root canvases, fits the screen overlay ones to the screen and lays out their trees.
 * Enabled canvases join a shared list; in LateUpdate the roots among them run Layout(), which
 * sizes the canvas's own rectangle first and then walks down through the children. The scale
 * factor links the two spaces: the rectangle is divided by it and the transform multiplied by it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/type_registration.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
// Works top-down: an object's rectangle must be up to date before its groups arrange the children,
// and the children are synchronised after that, in the recursion. An inactive object ends the walk
// for its whole subtree.
void LayoutTree(GameObject* object) {
  if (!object->ActiveInHierarchy()) return;
  if (auto* rect = object->GetComponent<RectTransform>()) rect->Synchronise();
  object->ForEachComponent<LayoutGroup>([](LayoutGroup* group) {
    if (group->IsActiveAndEnabled()) group->SetLayout();
  });
  for (auto& child : object->Children())
    if (!child->IsDestroyed()) LayoutTree(child.get());
}
}  // namespace

ENGINE_REGISTER_TYPE(Canvas, "Canvas");

float Canvas::ScaleFactor() const {
  // Both reference sizes must be positive, as they are divisors; otherwise the authored factor
  // applies.
  if (_renderMode == RenderMode::ScreenSpaceOverlay && _referenceResolution.x > 0 && _referenceResolution.y > 0) {
    float w = static_cast<float>(PlatformInput::ScreenWidth()) / _referenceResolution.x;
    float h = static_cast<float>(PlatformInput::ScreenHeight()) / _referenceResolution.y;
    // A 1920x1080 screen with a 1080x1920 reference gives ratios of 1.78 and 0.5625; the smaller
    // keeps the full height visible.
    if (_fitWholeReference) return std::min(w, h);
    // Blended in log space: at an even match a screen twice as wide and half as high keeps the factor.
    return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * Mathf::Clamp01(_matchWidthOrHeight));
  }
  // Layout() divides by the result, so a factor of zero or less is replaced by 1.
  return _scaleFactor > 0 ? _scaleFactor : 1.0f;
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight) {
  _referenceResolution = resolution;
  _matchWidthOrHeight = matchWidthOrHeight;
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* root = nullptr;
  for (const GameObject* o = object; o; o = o->Parent())
    o->ForEachComponent<Canvas>([&root](Canvas* c) {
      // Overwritten on the way up without stopping, so the last one found, the outermost, wins. A
      // disabled canvas is passed over, which lets an enabled one below it count as a root.
      if (c->Enabled()) root = c;
    });
  return root;
}

bool Canvas::IsRootCanvas() const { return RootOf(GetGameObject()) == this; }

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  RootCanvases(out);
  return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : EnabledInstances<Canvas>::All())
    if (c->IsRootCanvas()) out.push_back(c);
  // Insertion sort: stable, and without the buffer a stable sort allocates.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j - 1]->_sortingOrder > out[j]->_sortingOrder; --j) std::swap(out[j - 1], out[j]);
}

void Canvas::OnEnable() { _enabled.Join(this); }
void Canvas::OnDisable() { _enabled.Leave(); }

void Canvas::LateUpdate() {
  // Nested canvases do nothing here: the walk from their root already covers them.
  if (IsRootCanvas()) Layout();
}

void Canvas::Layout() {
  GameObject* go = GetGameObject();
  if (!go) return;
  if (_renderMode == RenderMode::ScreenSpaceOverlay) {
    float w = static_cast<float>(PlatformInput::ScreenWidth());
    float h = static_cast<float>(PlatformInput::ScreenHeight());
    float s = ScaleFactor();
    auto* rect = go->GetComponent<RectTransform>();
    if (rect) {
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetPivot({0.5f, 0.5f});
      // At 1920x1080 and a factor of 2 the size is 960x540 units, which the scale of 2 set below
      // brings back to the screen's pixels.
      rect->SetSizeDelta({w / s, h / s});
    }
    // The canvas's centre sits at the screen's centre; the rectangle takes the move in.
    Transform& t = GetTransform();
    t.SetRotation(Quaternion::Identity());
    t.SetLocalScale({s, s, s});
    t.SetPosition({w * 0.5f, h * 0.5f, 0});
    // Needed again here, after the transform has changed and before the children are laid out
    // against this rectangle.
    if (rect) rect->Synchronise();
  }
  // Reached in both render modes; a world-space canvas keeps its own placement and only its
  // content is arranged.
  LayoutTree(go);
}

void Canvas::ForceUpdateCanvases() {
  // Loops over a separate list, so a canvas enabled or disabled during layout does not alter the
  // loop.
  for (Canvas* c : RootCanvases()) c->Layout();
}

}  // namespace engine::ui
