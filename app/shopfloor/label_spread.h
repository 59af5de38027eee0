// Keeps the widgets of world-space canvases from covering each other on screen: when objects
// stand close, their labels (a capacity panel, the full-stack label over the player's stack,
// customers' bubbles) would overlap. Boxes are taken in draw order; each keeps its place unless
// it overlaps one placed before it, and then rises until it sits a gap above every box it
// would cover. So what is drawn first stays over its object and what is drawn over it moves.
#pragma once

#include <span>
#include <vector>

namespace shopfloor {

// Screen coordinates, y down.
struct ScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// rises[i]: how far box i moves up (>= 0). Reuses the capacity of rises.
void SpreadLabels(std::span<const ScreenBox> boxes, float gap, std::vector<float>& rises);

}  // namespace shopfloor
