// The part of an image's rectangle that a fill amount shows, as a triangle fan in the
// rectangle's unit square (u right, v up): triangles (0, i, i + 1).
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ui/image.h"

namespace shopfloor {

// Horizontal: origin 0 fills from the left, 1 from the right; vertical: 0 from the bottom,
// 1 from the top; radial: a sweep around the centre starting at the bottom (0), right (1),
// top (2) or left (3), clockwise or not. An amount of 0 gives no points.
void FillFan(engine::ui::Image::FillMethod method, int origin, float amount, bool clockwise,
             std::vector<engine::Vector2>& fan);

}  // namespace shopfloor
