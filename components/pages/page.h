// One page of a paged grid: a pooled screen object whose grid holds columns x rows items.
#pragma once

#include <algorithm>
#include <vector>

#include "core/common/layout_group_ext.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"

namespace corvane::Components::Runtime::Pages {

class Page : public engine::Component {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("grid", &Page::_grid);
  }

  engine::ui::GridLayoutGroup* Grid() const { return _grid.Get(); }
  void SetGrid(engine::ui::GridLayoutGroup* grid) { _grid = grid; }

  // Moves the next columns x rows items from index on (fewer at the end of the list) under the
  // grid, at local position zero and scale 1; index advances past them.
  template <class T>
  void SetContent(const std::vector<T*>& content, int& index) {
    engine::Vector2Int dims = Common::Runtime::LayoutGroupExt::GetFlexibleDimensions(*_grid);
    int end = std::min(static_cast<int>(content.size()), index + dims.x * dims.y);
    engine::GameObject* gridObject = _grid->GetGameObject();
    for (; index < end; ++index) {
      engine::Transform& t = content[static_cast<std::size_t>(index)]->GetTransform();
      content[static_cast<std::size_t>(index)]->GetGameObject()->SetParent(gridObject, false);
      t.SetLocalPosition({});
      t.SetLocalScale({1, 1, 1});
    }
  }

 private:
  engine::Ref<engine::ui::GridLayoutGroup> _grid;
};

}  // namespace corvane::Components::Runtime::Pages
