// Grid layout queries.
#pragma once

#include "engine/ui/layout_group.h"
#include "engine/vector2_int.h"

namespace corvane::Common::Runtime {

class LayoutGroupExt {
 public:
  // The columns and rows of whole cells that fit into the grid's rectangle less its padding:
  // per axis floor((size - padding + spacing + 0.001) / (spacing + cell)), at least 1.
  static engine::Vector2Int GetFlexibleDimensions(const engine::ui::GridLayoutGroup& grid);
};

}  // namespace corvane::Common::Runtime
