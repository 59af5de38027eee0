// Keeps the widgets of world-space canvases from covering each other on screen: when objects
// stand close, their labels (a capacity panel, the full-stack label over the player's stack,
// customers' bubbles) would overlap. Boxes are taken in draw order; each keeps its place unless
// it overlaps one placed before it, and then takes the nearest clear place (by the distance
// moved across plus the distance moved up): a gap above a placed box, a gap beside one, or
// both. A box slides sideways at most half its width, so it still stands over its object, and
// never moves down. So what is drawn first stays over its object and what is drawn over it
// moves, no further than it must: a row of close bubbles steps aside before it stacks up.
#pragma once

#include <span>
#include <vector>

namespace shopfloor {

// Screen coordinates, y down.
struct ScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// rises[i]: how far box i moves up (>= 0); slides[i]: how far it moves right (left when
// negative). Reuses the capacity of both.
void SpreadLabels(std::span<const ScreenBox> boxes, float gap, std::vector<float>& rises, std::vector<float>& slides);

}  // namespace shopfloor
