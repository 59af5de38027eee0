#include "app/shopfloor/label_spread.h"

#include <cmath>

namespace shopfloor {
namespace {

struct Placed {
  const std::span<const ScreenBox> boxes;
  const std::vector<float>& rises;
  const std::vector<float>& slides;
  ScreenBox At(std::size_t j) const {
    const ScreenBox& b = boxes[j];
    return {b.left + slides[j], b.top - rises[j], b.right + slides[j], b.bottom - rises[j]};
  }
};

// Whether box, moved by slide and rise, is clear of the first count placed boxes.
bool Clear(const ScreenBox& box, float slide, float rise, const Placed& placed, std::size_t count) {
  for (std::size_t j = 0; j < count; ++j) {
    const ScreenBox other = placed.At(j);
    if (box.left + slide < other.right && box.right + slide > other.left && box.top - rise < other.bottom &&
        box.bottom - rise > other.top)
      return false;
  }
  return true;
}

}  // namespace

void SpreadLabels(std::span<const ScreenBox> boxes, float gap, std::vector<float>& rises, std::vector<float>& slides) {
  rises.assign(boxes.size(), 0.0f);
  slides.assign(boxes.size(), 0.0f);
  const Placed placed{boxes, rises, slides};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const ScreenBox& box = boxes[i];
    if (Clear(box, 0, 0, placed, i)) continue;
    // A gap above the highest placed box is always clear: the fallback.
    float highest = box.top;
    for (std::size_t j = 0; j < i; ++j) highest = std::fmin(highest, placed.At(j).top);
    float bestRise = box.bottom - highest + gap, bestSlide = 0;
    float bestCost = bestRise;
    const float maxSlide = (box.right - box.left) * 0.5f;
    // Candidate slides: none (0), or a gap beside a placed box on either side; candidate
    // rises: none (0), or a gap above a placed box. Of equally near places the first wins, so
    // a box rises rather than slides.
    for (std::size_t s = 0; s <= 2 * i; ++s) {
      float slide = 0;
      if (s > 0) {
        const ScreenBox other = placed.At((s - 1) / 2);
        slide = s % 2 == 1 ? other.left - gap - box.right : other.right + gap - box.left;
      }
      if (std::fabs(slide) > maxSlide || std::fabs(slide) >= bestCost) continue;
      for (std::size_t r = 0; r <= i; ++r) {
        const float rise = r > 0 ? box.bottom - placed.At(r - 1).top + gap : 0.0f;
        if (rise < 0) continue;
        const float cost = std::fabs(slide) + rise;
        if (cost >= bestCost || !Clear(box, slide, rise, placed, i)) continue;
        bestCost = cost;
        bestRise = rise;
        bestSlide = slide;
      }
    }
    rises[i] = bestRise;
    slides[i] = bestSlide;
  }
}

}  // namespace shopfloor
