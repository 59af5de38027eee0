/*
 * Counts the cells that fit along each axis of a grid, with a default Rect standing in when there
 * is no transform.
 */
#include "core/common/layout_group_ext.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace corvane::Common::Runtime {
namespace {
int Count(float size, float padding, float spacing, float cell) {
  float step = spacing + cell;
  // Keeps the division below from meeting a zero or negative step.
  if (step <= 0) return 1;
  // With size 320, padding 20, spacing 10 and cell 90 this is 310.001 / 100, so 3.
  int count = static_cast<int>(std::floor((size - padding + spacing + 0.001f) / step));
  return count < 2 ? 1 : count;
}
}  // namespace

engine::Vector2Int LayoutGroupExt::GetFlexibleDimensions(const engine::ui::GridLayoutGroup& grid) {
  engine::ui::RectTransform* rect = grid.GetRectTransform();
  engine::Rect r = rect ? rect->GetRect() : engine::Rect{};
  const auto& padding = grid.Padding();
  return {Count(r.width, static_cast<float>(padding.Horizontal()), grid.Spacing().x, grid.CellSize().x),
          Count(r.height, static_cast<float>(padding.Vertical()), grid.Spacing().y, grid.CellSize().y)};
}

}  // namespace corvane::Common::Runtime
