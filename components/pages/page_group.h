// Paged grids: pages are copies of a page template, pooled under the content rectangle.
// SetContent spreads a list of items over pooled pages of columns x rows items
// and places the pages side by side in the content rectangle, page k at
// k x (offset + page width).
#pragma once

#include <memory>
#include <vector>

#include "components/pages/page.h"
#include "engine/ui/canvas.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "pooling/component_record_pool.h"

namespace corvane::Components::Runtime::Pages {

class PageGroup : public engine::Component {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("pageSource", &PageGroup::_pageSource).Add("content", &PageGroup::_content).Add("offset", &PageGroup::_offset);
  }

  void Setup(engine::Template* pageSource, engine::ui::RectTransform* content, float offset);

  // The pool's handed-out pages, in the order they were taken.
  const std::vector<engine::Ref<Page>>& ActivePages() const;
  engine::ui::RectTransform* ContentRect() const { return _content.Get(); }
  float offset() const { return _offset; }
  void SetOffset(float offset) { _offset = offset; }
  engine::ui::Canvas* canvas() const { return _canvas.Get(); }

  template <class T>
  void SetContent(const std::vector<T*>& list) {
    RequirePool();
    _pagesPool->ReleaseAll();
    int index = 0;
    while (index < static_cast<int>(list.size())) _pagesPool->Get()->SetContent(list, index);
    AlignPages();
  }
  void AlignPages();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RequirePool() const;

  engine::Ref<engine::Template> _pageSource;
  engine::Ref<engine::ui::RectTransform> _content;
  float _offset = 0;
  engine::Ref<engine::ui::Canvas> _canvas;
  std::unique_ptr<Pooling::Runtime::ComponentRecordPool<Page>> _pagesPool;
};

}  // namespace corvane::Components::Runtime::Pages
