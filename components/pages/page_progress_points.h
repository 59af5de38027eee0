// A row of points, one per page, the current page's point showing the positive picture and
// the others the negative one. Points are pooled copies of an image template, placed under
// the parent in order.
#pragma once

#include <memory>
#include <string>

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "engine/ui/image.h"
#include "pooling/component_record_pool.h"

namespace corvane::Components::Runtime::Pages {

class PageProgressPoints : public engine::Component {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("positive", &PageProgressPoints::_positive)
        .Add("negative", &PageProgressPoints::_negative)
        .Add("parent", &PageProgressPoints::_parent)
        .Add("pointSource", &PageProgressPoints::_pointSource);
  }

  void Setup(std::string positive, std::string negative, engine::GameObject* parent, engine::Template* pointSource);

  // Shows totalCount points with the one at pointIndex positive; nothing changes when both
  // equal the shown state. An index outside the points marks none.
  void SetPagesState(int pointIndex, int totalCount);

  int CurrentPointIndex() const { return _currrentPointIndex; }
  int TotalCount() const { return _totalCount; }
  const std::vector<engine::Ref<engine::ui::Image>>& Points() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string _positive;
  std::string _negative;
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::Template> _pointSource;
  std::unique_ptr<Pooling::Runtime::ComponentRecordPool<engine::ui::Image>> _pool;
  int _currrentPointIndex = 0;
  int _totalCount = 0;
};

}  // namespace corvane::Components::Runtime::Pages
