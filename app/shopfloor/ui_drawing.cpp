#include "app/shopfloor/ui_drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/shopfloor/image_fill.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace shopfloor {
namespace {
using engine::Vector2;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::UiDrawItem;

ImU32 ToImColor(engine::Color c) {
  auto byte = [](float v) { return static_cast<int>(engine::Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

class Projection {
 public:
  Projection(const UiDrawItem& item, const engine::Camera* camera, int screenHeight, float pixelScale)
      : _item(item), _camera(camera), _height(static_cast<float>(screenHeight)), _scale(pixelScale) {}

  // False when a world-space item cannot be seen (no camera or a corner behind it).
  bool Visible() const {
    if (_item.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return true;
    if (!_camera) return false;
    for (auto& c : _item.worldCorners)
      if (_camera->WorldToViewportPoint(c).z <= _camera->NearClipPlane()) return false;
    return true;
  }
  // A point of the rectangle's unit square, in ImGui coordinates.
  ImVec2 At(Vector2 uv) const {
    const auto& w = _item.worldCorners;  // bottom-left, top-left, top-right, bottom-right
    Vector3 world = w[0] + (w[3] - w[0]) * uv.x + (w[1] - w[0]) * uv.y;
    Vector3 pixels = _item.renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? world : _camera->WorldToScreenPoint(world);
    return {pixels.x / _scale, (_height - pixels.y) / _scale};
  }
  // ImGui units per canvas unit of font size.
  float FontScale() const {
    ImVec2 bottom = At({0, 0}), top = At({0, 1});
    float screen = std::hypot(top.x - bottom.x, top.y - bottom.y);
    float world = (_item.worldCorners[1] - _item.worldCorners[0]).Magnitude();
    return world > 0 ? _item.scale * screen / world : _item.scale / _scale;
  }

 private:
  const UiDrawItem& _item;
  const engine::Camera* _camera;
  float _height, _scale;
};

// The picture "circle": the ellipse inscribed in the rectangle (the joystick's base and knob).
constexpr const char* CIRCLE_SPRITE = "circle";
constexpr int CIRCLE_SEGMENTS = 40;

void DrawCircle(ImDrawList& dl, const Projection& p, ImU32 color) {
  ImVec2 points[CIRCLE_SEGMENTS];
  for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / CIRCLE_SEGMENTS;
    points[i] = p.At({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  dl.AddConvexPolyFilled(points, CIRCLE_SEGMENTS, color);
}

void DrawImage(ImDrawList& dl, const UiDrawItem& item, const Projection& p, std::vector<Vector2>& fan) {
  const engine::ui::Image& image = *item.image;
  ImU32 color = ToImColor(item.color);
  if (image.Sprite() == CIRCLE_SPRITE && image.GetType() == engine::ui::Image::Type::Simple) {
    DrawCircle(dl, p, color);
    return;
  }
  if (image.GetType() == engine::ui::Image::Type::Filled)
    FillFan(image.GetFillMethod(), image.FillOrigin(), image.FillAmount(), image.FillClockwise(), fan);
  else
    fan.assign({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  if (fan.size() == 4) {  // a convex quad: one polygon, smooth edges
    dl.AddQuadFilled(p.At(fan[0]), p.At(fan[1]), p.At(fan[2]), p.At(fan[3]), color);
    return;
  }
  // A radial fan: anti-aliased triangles would show their inner seams.
  ImDrawListFlags flags = dl.Flags;
  dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) dl.AddTriangleFilled(p.At(fan[0]), p.At(fan[i]), p.At(fan[i + 1]), color);
  dl.Flags = flags;
}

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
  float wrap = std::max(hi.x - lo.x, size);
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
  ImVec2 pos{lo.x + (hi.x - lo.x - extent.x) * engine::ui::HorizontalFraction(text.Alignment()),
             lo.y + (hi.y - lo.y - extent.y) * engine::ui::VerticalFractionFromTop(text.Alignment())};
  dl.AddText(font, size, pos, ToImColor(item.color), begin, end, wrap);
}

}  // namespace

void UiDrawing::Draw(ImDrawList& drawList, ImFont* font, int screenHeight, float pixelScale) {
  engine::ui::CollectDrawList(_items);
  const engine::Camera* camera = engine::Camera::Current();
  // World-space canvases first, the screen overlay on top of them.
  for (auto mode : {Canvas::RenderMode::WorldSpace, Canvas::RenderMode::ScreenSpaceOverlay})
    for (const UiDrawItem& item : _items) {
      if (item.renderMode != mode || item.color.a <= 0.0f) continue;
      Projection p(item, camera, screenHeight, pixelScale);
      if (!p.Visible()) continue;
      if (item.image) DrawImage(drawList, item, p, _fan);
      if (item.text) DrawText(drawList, font, item, p);
    }
}

}  // namespace shopfloor
