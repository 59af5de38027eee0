/*
 * Draws the collected UI items into an ImGui draw list in two passes. The first finds the screen
 * box of each world-space widget and lets SpreadLabels work out how far to move it to keep the
 * boxes apart. The second draws the items, world space before overlay, with the eased shifts of
 * their widget. Projection turns an item's rectangle into ImGui coordinates for both passes. The
 * easing and the list of missing pictures carry over from frame to frame.
 */
#include "app/shopfloor/ui_drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "app/shopfloor/image_fill.h"
#include "app/shopfloor/pictures.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace shopfloor {
namespace {
using engine::Vector2;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::UiDrawItem;

// Clamps first, as a value beyond 1 would spill into the next channel, then rounds: 0.5 becomes
// 128.
ImU32 ToImColor(engine::Color c) {
  auto byte = [](float v) { return static_cast<int>(engine::Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Maps the unit square of an item's rectangle to ImGui coordinates. It keeps a reference to the
// item and must not outlive it. For a world-space item the other methods need the camera, so
// Visible has to be asked first.
class Projection {
 public:
  // rise and slide: ImGui units the item is drawn above and right of its place.
  Projection(const UiDrawItem& item, const engine::Camera* camera, int screenHeight, float pixelScale, float rise = 0,
             float slide = 0)
      : _item(item),
        _camera(camera),
        _height(static_cast<float>(screenHeight)),
        _scale(pixelScale),
        _rise(rise),
        _slide(slide) {}

  // False when a world-space item cannot be seen (no camera or a corner behind it).
  bool Visible() const {
    if (_item.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return true;
    if (!_camera) return false;
    // A corner at or behind the near plane has no usable screen position, so a single one drops
    // the whole item.
    for (auto& c : _item.worldCorners)
      if (_camera->WorldToViewportPoint(c).z <= _camera->NearClipPlane()) return false;
    return true;
  }
  // A point of the rectangle's unit square, in ImGui coordinates.
  ImVec2 At(Vector2 uv) const {
    const auto& w = _item.worldCorners;  // bottom-left, top-left, top-right, bottom-right
    // Starts at the bottom-left corner and goes along the bottom and left edges, so a turned
    // rectangle works too.
    Vector3 world = w[0] + (w[3] - w[0]) * uv.x + (w[1] - w[0]) * uv.y;
    Vector3 pixels =
        _item.renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? world : _camera->WorldToScreenPoint(world);
    // Pixels count up from the bottom and ImGui counts down from the top. With a height of 1000
    // and a scale of 2, pixel row 200 lands at 400. A rise is subtracted because up means a
    // smaller y.
    return {pixels.x / _scale + _slide, (_height - pixels.y) / _scale - _rise};
  }
  PictureFrame Frame() const {
    ImVec2 o = At({0, 0}), u = At({1, 0}), v = At({0, 1});
    return {o, {u.x - o.x, u.y - o.y}, {v.x - o.x, v.y - o.y}};
  }
  ScreenBox Bounds() const {
    // Starts inside out, so the first corner sets all four sides.
    ScreenBox box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
      ImVec2 c = At(uv);
      box = {std::min(box.left, c.x), std::min(box.top, c.y), std::max(box.right, c.x), std::max(box.bottom, c.y)};
    }
    return box;
  }
  // ImGui units per canvas unit of font size.
  float FontScale() const {
    ImVec2 bottom = At({0, 0}), top = At({0, 1});
    float screen = std::hypot(top.x - bottom.x, top.y - bottom.y);
    float world = (_item.worldCorners[1] - _item.worldCorners[0]).Magnitude();
    // Compares the left edge on screen with its length in the world. An edge 2 units long shown
    // 100 tall, with an item scale of 0.01, gives 0.5. A rectangle without height falls back to
    // the item's scale over the pixel scale.
    return world > 0 ? _item.scale * screen / world : _item.scale / _scale;
  }

 private:
  const UiDrawItem& _item;
  const engine::Camera* _camera;
  float _height, _scale, _rise, _slide;
};

// False when the image names a picture that does not exist (a placeholder is drawn instead).
bool DrawImage(ImDrawList& dl, const UiDrawItem& item, const Projection& p, std::vector<Vector2>& fan) {
  const engine::ui::Image& image = *item.image;
  ImU32 color = ToImColor(item.color);
  // Only simple images show their picture; the other types are drawn in plain colour, so they
  // never report one as missing.
  if (!image.Sprite().empty() && image.GetType() == engine::ui::Image::Type::Simple) {
    ImVec4 tint{item.color.r, item.color.g, item.color.b, item.color.a};
    if (DrawPicture(dl, image.Sprite(), p.Frame(), tint)) return true;
    DrawPlaceholder(dl, p.Frame(), item.color.a);
    return false;
  }
  if (image.GetType() == engine::ui::Image::Type::Filled)
    FillFan(image.GetFillMethod(), image.FillOrigin(), image.FillAmount(), image.FillClockwise(), fan);
  else
    fan.assign({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // An unfilled image takes this path as well, as its fan is the four corners.
  if (fan.size() == 4) {  // a convex quad: one polygon, smooth edges
    dl.AddQuadFilled(p.At(fan[0]), p.At(fan[1]), p.At(fan[2]), p.At(fan[3]), color);
    return true;
  }
  // A radial fan: anti-aliased triangles would show their inner seams.
  ImDrawListFlags flags = dl.Flags;
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  // The triangles share the first point, so 5 points make 3 of them. Writing i + 1 < size keeps an
  // empty fan from wrapping below zero.
  for (std::size_t i = 1; i + 1 < fan.size(); ++i)
    dl.AddTriangleFilled(p.At(fan[0]), p.At(fan[i]), p.At(fan[i + 1]), color);
  // The list is shared, so later shapes get their smooth edges back.
  dl.Flags = flags;
  return true;
}

// Places the text in the upright box around the four corners; the text itself is not turned with a
// rotated rectangle.
void DrawText(ImDrawList& dl, ImFont* font, const UiDrawItem& item, const Projection& p) {
  const engine::ui::Text& text = *item.text;
  if (text.GetText().empty()) return;
  ImVec2 corners[4] = {p.At({0, 0}), p.At({0, 1}), p.At({1, 1}), p.At({1, 0})};
  ImVec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
  for (auto& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  float size = static_cast<float>(text.FontSize()) * p.FontScale();
  if (size < 1.0f) return;
  const char* begin = text.GetText().c_str();
  const char* end = begin + text.GetText().size();
  // Never less than one font size, because ImGui takes a wrap width of 0 to mean no wrapping.
  float wrap = std::max(hi.x - lo.x, size);
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
  // The alignment fraction shares out the spare room: text 60 wide in a box of 100 starts 20 in at
  // a fraction of 0.5. Text wider than its box has negative room and hangs over both sides.
  ImVec2 pos{lo.x + (hi.x - lo.x - extent.x) * engine::ui::HorizontalFraction(text.Alignment()),
             lo.y + (hi.y - lo.y - extent.y) * engine::ui::VerticalFractionFromTop(text.Alignment())};
  dl.AddText(font, size, pos, ToImColor(item.color), begin, end, wrap);
}

// An item without an image must have a text.
const engine::GameObject* Owner(const UiDrawItem& item) {
  return item.image ? item.image->GetGameObject() : item.text->GetGameObject();
}

// The outermost rectangle above the item's object whose parent is not a rectangle.
const engine::GameObject* WidgetOf(const UiDrawItem& item) {
  const engine::GameObject* widget = Owner(item);
  while (widget->Parent() && widget->Parent()->GetComponent<engine::ui::RectTransform>()) widget = widget->Parent();
  return widget;
}

// Marks items that take no part in the spreading: overlay items and those that are not drawn.
constexpr std::size_t NO_WIDGET = SIZE_MAX;
// ImGui units between widgets moved apart.
constexpr float WIDGET_GAP = 3.0f;

}  // namespace

// Logs a missing name once for the life of this object; otherwise the same error would come with
// each frame.
void UiDrawing::ReportMissing(const std::string& picture, const engine::GameObject* owner) {
  if (std::find(_missing.begin(), _missing.end(), picture) != _missing.end()) return;
  _missing.push_back(picture);
  engine::Log::Error(fmt::format("No picture is named \"{0}\": the image of {1} shows a placeholder.", picture,
                                 owner ? owner->Name() : std::string("an object")),
                     owner);
}

void UiDrawing::Draw(ImDrawList& drawList, ImFont* font, int screenHeight, float pixelScale, float deltaTime) {
  engine::ui::CollectDrawList(_items);
  const engine::Camera* camera = engine::Camera::Current();
  // Both passes use this test. A shift does not change its answer, so an item skipped in the first
  // pass is skipped in the second.
  auto drawn = [&](const UiDrawItem& item, const Projection& p) { return item.color.a > 0.0f && p.Visible(); };
  // The world-space widgets' boxes where they stand, then how far each rises to keep clear.
  _itemWidget.assign(_items.size(), NO_WIDGET);
  _widgets.clear();
  _boxes.clear();
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const UiDrawItem& item = _items[i];
    // Built without a shift: boxes measured where they were last shown would feed the shift back
    // into itself.
    Projection p(item, camera, screenHeight, pixelScale);
    if (item.renderMode != Canvas::RenderMode::WorldSpace || !drawn(item, p)) continue;
    const void* widget = WidgetOf(item);
    // The index equals the list size when the widget is new. The widget and its box are added
    // together, so one index serves both lists.
    std::size_t w = static_cast<std::size_t>(std::find(_widgets.begin(), _widgets.end(), widget) - _widgets.begin());
    ScreenBox box = p.Bounds();
    if (w == _widgets.size()) {
      _widgets.push_back(widget);
      _boxes.push_back(box);
    } else {
      ScreenBox& b = _boxes[w];
      // The box grows to cover each drawn part of the widget.
      b = {std::min(b.left, box.left), std::min(b.top, box.top), std::max(b.right, box.right),
           std::max(b.bottom, box.bottom)};
    }
    _itemWidget[i] = w;
  }
  SpreadLabels(_boxes, WIDGET_GAP, _rises, _slides);
  // The widgets are passed along because the same index can belong to another widget in the next
  // frame.
  _lifts.Ease(_widgets, _rises, deltaTime, _shownRises);
  _slideEasing.Ease(_widgets, _slides, deltaTime, _shownSlides);
  // World-space canvases first, the screen overlay on top of them.
  for (auto mode : {Canvas::RenderMode::WorldSpace, Canvas::RenderMode::ScreenSpaceOverlay})
    for (std::size_t i = 0; i < _items.size(); ++i) {
      const UiDrawItem& item = _items[i];
      if (item.renderMode != mode) continue;
      const std::size_t w = _itemWidget[i];
      // Items of one widget share its shift, so a label and its background move together.
      Projection p(item, camera, screenHeight, pixelScale, w == NO_WIDGET ? 0.0f : _shownRises[w],
                   w == NO_WIDGET ? 0.0f : _shownSlides[w]);
      if (!drawn(item, p)) continue;
      if (item.image && !DrawImage(drawList, item, p, _fan)) ReportMissing(item.image->Sprite(), Owner(item));
      if (item.text) DrawText(drawList, font, item, p);
    }
}

}  // namespace shopfloor
