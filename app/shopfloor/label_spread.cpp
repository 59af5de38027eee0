#include "app/shopfloor/label_spread.h"

namespace shopfloor {

void SpreadLabels(std::span<const ScreenBox> boxes, float gap, std::vector<float>& rises) {
  rises.assign(boxes.size(), 0.0f);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const ScreenBox& box = boxes[i];
    // Each rise lifts the box above one placed box for good, so this ends within i passes.
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t j = 0; j < i; ++j) {
        const ScreenBox& other = boxes[j];
        bool across = box.left < other.right && box.right > other.left;
        bool along = box.top - rises[i] < other.bottom - rises[j] && box.bottom - rises[i] > other.top - rises[j];
        if (!across || !along) continue;
        rises[i] = box.bottom - (other.top - rises[j]) + gap;
        moved = true;
      }
    }
  }
}

}  // namespace shopfloor
