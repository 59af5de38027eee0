/*
 * Turns the latest store view into one frame's key presses and keeps nothing between calls, so the
 * route is chosen afresh each time. Steer tries its cases in order: carried on a staircase, on the
 * target's floor, below it, above it. When no staircase or hole fits, it returns no keys with
 * arrived still false.
 */
#include "app/shopfloor/autopilot/walk.h"

#include <cmath>

#include "app/shopfloor/autopilot/goal.h"

namespace shopfloor::autopilot {
namespace {

// How near the bottom of a staircase the player holds up to step on.
constexpr float STAIRS_DISTANCE = 0.4f;

Keys Toward(float fromX, float toX) {
  Keys keys;
  keys.left = toX < fromX;
  keys.right = toX > fromX;
  return keys;
}

const Staircase* NearestStaircase(const StoreView& view) {
  const Staircase* best = nullptr;
  for (const Staircase& s : view.staircases)
    if (!best || std::abs(s.bottom.x - view.player.x) < std::abs(best->bottom.x - view.player.x)) best = &s;
  return best;
}

}  // namespace

Keys Steer(const StoreView& view, const Place& to, bool& arrived) {
  arrived = false;
  const Place& at = view.player;
  if (view.onPath) {
    // Carried along the stairs: keep pushing up, toward the top.
    Keys keys;
    // The view tells that the player is on a path but not which one, so the staircase with the
    // nearest bottom is taken.
    if (const Staircase* s = NearestStaircase(view)) keys = Toward(s->bottom.x, s->top.x);
    keys.up = true;
    return keys;
  }
  if (SameFloor(at, to)) {
    if (std::abs(to.x - at.x) <= ARRIVE_DISTANCE) {
      arrived = true;
      return {};
    }
    return Toward(at.x, to.x);
  }
  if (to.y > at.y) {
    const Staircase* best = nullptr;
    // The climb must exceed FLOOR_TOLERANCE: from height 0, a top at 1.5 is refused.
    for (const Staircase& s : view.staircases)
      if (SameFloor(s.bottom, at) && s.top.y > at.y + FLOOR_TOLERANCE && Reachable(view, s.top, to) &&
          (!best || std::abs(s.bottom.x - at.x) < std::abs(best->bottom.x - at.x)))
        best = &s;
    if (!best) return {};
    if (std::abs(best->bottom.x - at.x) > STAIRS_DISTANCE) return Toward(at.x, best->bottom.x);
    Keys keys = Toward(best->bottom.x, best->top.x);
    keys.up = true;
    return keys;
  }
  const Place* hole = nullptr;
  for (const Place& h : view.holes)
    if (SameFloor(h, at) && (!hole || std::abs(h.x - at.x) < std::abs(hole->x - at.x))) hole = &h;
  if (!hole) return {};
  // With the hole at x 5, a player at 4.5 still walks right; from 4.75 on, down is held.
  if (std::abs(hole->x - at.x) > ARRIVE_DISTANCE) return Toward(at.x, hole->x);
  Keys keys;
  keys.down = true;
  return keys;
}

}  // namespace shopfloor::autopilot
