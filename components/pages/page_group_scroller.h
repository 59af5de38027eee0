// Drags the content of a page group sideways and snaps it from page to page. While dragged,
// the content follows the pointer (only with two pages or more); released, it eases toward
// the nearest page position, page k sitting at x = -k x (view width + group offset). The
// progress points, when set, follow the current page.
#pragma once

#include "components/pages/page_group.h"
#include "components/pages/page_progress_points.h"
#include "engine/ui/pointer_events.h"

namespace corvane::Components::Runtime::Pages {

class PageGroupScroller : public engine::Component,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("pageGroup", &PageGroupScroller::_pageGroup)
        .Add("viewRect", &PageGroupScroller::_viewRect)
        .Add("pageChangeSpeed", &PageGroupScroller::_pageChangeSpeed)
        .Add("progress", &PageGroupScroller::_progress);
  }

  void Setup(PageGroup* group, engine::ui::RectTransform* viewRect, PageProgressPoints* progress = nullptr);

  // Whichever point is nearer to from; pointB on a tie.
  static engine::Vector2 ClosestPoint(engine::Vector2 from, engine::Vector2 pointA, engine::Vector2 pointB);
  // Whether from is strictly nearer to pointA.
  static bool CloserToA(engine::Vector2 from, engine::Vector2 pointA, engine::Vector2 pointB);

  int PageIndex() const { return _pageIndex; }
  bool Dragging() const { return _dragging; }

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Snap();

  engine::Ref<PageGroup> _pageGroup;
  engine::Ref<engine::ui::RectTransform> _viewRect;
  float _pageChangeSpeed = 10;
  engine::Ref<PageProgressPoints> _progress;

  engine::Vector2 _pointerStartLocalCursor;
  bool _dragging = false;
  engine::Vector2 _contentStartPosition;
  float _pagesOffset = 0;
  engine::Vector2 _currentPos;
  int _pageIndex = 0;
};

}  // namespace corvane::Components::Runtime::Pages
