// Steering by the arrow keys: which keys bring the player one frame closer to a place, on its
// floor or another one. Along a floor it walks left or right until it stands within
// ARRIVE_DISTANCE of the place; to go up it walks to the bottom of a staircase that leads
// toward the place's floor and holds up (and toward the top) until the stairs have carried it
// there; to go down it walks into a floor hole and holds down.
#pragma once

#include "app/shopfloor/autopilot/store_view.h"

namespace shopfloor::autopilot {

constexpr float ARRIVE_DISTANCE = 0.25f;

struct Keys {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
  bool operator==(const Keys&) const = default;
};

// arrived: the player stands at the place (no keys then).
Keys Steer(const StoreView& view, const Place& to, bool& arrived);

}  // namespace shopfloor::autopilot
