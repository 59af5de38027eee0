#include "app/shopfloor/image_fill.h"

#include <cmath>

namespace shopfloor {
namespace {
using engine::Vector2;
using Method = engine::ui::Image::FillMethod;

// The point where the ray from the centre at angle (radians) leaves the unit square.
Vector2 OnSquare(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}
}  // namespace

void FillFan(Method method, int origin, float amount, bool clockwise, std::vector<Vector2>& fan) {
  fan.clear();
  amount = engine::Mathf::Clamp01(amount);
  if (amount <= 0.0f) return;
  if (method == Method::Horizontal || method == Method::Vertical) {
    float lo = origin == 1 ? 1.0f - amount : 0.0f;
    float hi = origin == 1 ? 1.0f : amount;
    if (method == Method::Horizontal)
      fan.insert(fan.end(), {{lo, 0}, {lo, 1}, {hi, 1}, {hi, 0}});
    else
      fan.insert(fan.end(), {{0, lo}, {0, hi}, {1, hi}, {1, lo}});
    return;
  }
  // Radial: origin directions bottom, right, top, left; clockwise on screen lowers the angle.
  constexpr float PI = engine::Mathf::PI;
  const float starts[] = {-PI / 2, 0, PI / 2, PI};
  float start = starts[(origin % 4 + 4) % 4];
  float sweep = amount * 2.0f * PI * (clockwise ? -1.0f : 1.0f);
  fan.push_back({0.5f, 0.5f});
  fan.push_back(OnSquare(start));
  // Square corners crossed by the sweep keep the outline exact.
  const float step = PI / 2;
  float k = clockwise ? std::floor((start - PI / 4) / step) : std::ceil((start - PI / 4) / step);
  for (;; k += clockwise ? -1.0f : 1.0f) {
    float corner = PI / 4 + k * step;
    float along = (corner - start) / sweep;  // 0..1 along the sweep
    if (along <= 1e-6f) continue;
    if (along >= 1.0f - 1e-6f) break;
    fan.push_back(OnSquare(corner));
  }
  fan.push_back(OnSquare(start + sweep));
}

}  // namespace shopfloor
