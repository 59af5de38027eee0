/*
 * Works out where a widget's anchor stands and which way its pointer faces, by plain arithmetic
 * with no stored state. PlaceOnScreen picks one of three cases: target in view, target behind the
 * camera, or target off a side. The last two work inside a box shrunk by margin and reach, and the
 * behind case hands that box to BoxExit.
 */
#include "game/ui/widgets/screen_edge_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::Scripts::Runtime::UI {
namespace {

using engine::Vector2;

// Clamped into [lo, hi]; the middle when the range is empty (a widget wider than the view).
float ClampOrCentre(float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; }

Vector2 Unit(Vector2 v, Vector2 fallback) {
  // A vector this short has no usable direction, and dividing by its length could give NaN.
  float length = std::hypot(v.x, v.y);
  return length > 1e-6f ? Vector2{v.x / length, v.y / length} : fallback;
}

const Vector2 DOWN{0, -1};

}  // namespace

float ShiftIntoView(float x, float width, float left, float right, float margin) {
  return ClampOrCentre(x, margin + left, width - margin - right) - x;
}

Vector2 BoxExit(Vector2 centre, Vector2 halfSize, Vector2 direction) {
  // t is the distance to the nearer wall. Half size (100, 50) and direction (0.6, 0.8) give 166.7
  // and 62.5, so the exit lies (37.5, 50) from the centre.
  float t = std::numeric_limits<float>::max();
  if (std::abs(direction.x) > 1e-6f) t = std::min(t, halfSize.x / std::abs(direction.x));
  if (std::abs(direction.y) > 1e-6f) t = std::min(t, halfSize.y / std::abs(direction.y));
  if (t == std::numeric_limits<float>::max()) t = 0;
  return {centre.x + direction.x * t, centre.y + direction.y * t};
}

// atan2 gives -90 for down, so adding 90 makes down 0, right 90 and up 180.
float PointerAngle(Vector2 direction) { return std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg + 90.0f; }

EdgePlacement PlaceOnScreen(Vector2 target, bool behind, Vector2 screen, WidgetReach reach, float margin) {
  bool inView = target.x >= 0 && target.x <= screen.x && target.y >= 0 && target.y <= screen.y;
  if (!behind && inView) return {true, target, DOWN};
  const Vector2 lo{margin + reach.left, margin + reach.below};
  const Vector2 hi{screen.x - margin - reach.right, screen.y - margin - reach.above};
  if (behind) {
    const Vector2 centre{screen.x * 0.5f, screen.y * 0.5f};
    // The mirrored point: the target lies the other way from the centre.
    Vector2 away = Unit({centre.x - target.x, centre.y - target.y}, DOWN);
    Vector2 middle{lo.x <= hi.x ? (lo.x + hi.x) * 0.5f : centre.x, lo.y <= hi.y ? (lo.y + hi.y) * 0.5f : centre.y};
    Vector2 half{std::max(hi.x - lo.x, 0.0f) * 0.5f, std::max(hi.y - lo.y, 0.0f) * 0.5f};
    return {false, BoxExit(middle, half, away), away};
  }
  Vector2 at{ClampOrCentre(target.x, lo.x, hi.x), ClampOrCentre(target.y, lo.y, hi.y)};
  return {false, at, Unit({target.x - at.x, target.y - at.y}, DOWN)};
}

}  // namespace Game::Scripts::Runtime::UI
