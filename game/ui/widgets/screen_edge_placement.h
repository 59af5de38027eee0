// Where a widget that points at a world target stands on screen: over the target while the
// target is in view (its body moved sideways to stay inside the view), else at the edge of the
// view nearest to it, inside by a margin, with its pointer turned toward it. Pure screen geometry in pixels, y up
// (engine screen points).
#pragma once

#include "engine/math.h"

namespace Game::Scripts::Runtime::UI {

// How far a widget reaches from its anchor point on each side, in pixels (>= 0).
struct WidgetReach {
  float left = 0, right = 0, below = 0, above = 0;
};

struct EdgePlacement {
  bool onScreen = true;
  engine::Vector2 position;   // where the widget's anchor stands
  engine::Vector2 direction;  // unit vector from there toward the target (off screen only)
};

// target: the target's screen point; behind: it lies behind the camera, where a point
// projects mirrored through the centre of the view, so the widget points away from its screen
// point; screen: the screen size. A target in view keeps the widget over it. Otherwise the anchor is clamped into the
// view shrunk by the margin and the widget's reach: a target off one side is shown at its own
// height (or column), one past a corner at that corner, one behind the camera where the line
// from the centre away from its mirrored point meets the edge.
EdgePlacement PlaceOnScreen(engine::Vector2 target, bool behind, engine::Vector2 screen, WidgetReach reach,
                            float margin);

// How far a widget over a target in view moves sideways so that its body, reaching left and
// right of its anchor at x, stays inside [margin, width - margin]: 0 when it fits; a body wider
// than that is centred.
float ShiftIntoView(float x, float width, float left, float right, float margin);

// Where the ray from centre along direction (a unit vector) leaves the box of that centre and
// half size.
engine::Vector2 BoxExit(engine::Vector2 centre, engine::Vector2 halfSize, engine::Vector2 direction);

// Degrees about the view axis (counter-clockwise) that turn a pointer drawn pointing down
// toward direction.
float PointerAngle(engine::Vector2 direction);

}  // namespace Game::Scripts::Runtime::UI
