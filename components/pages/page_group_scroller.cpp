/*
 * Scrolls a page group sideways by dragging and settles on the nearest page on release. The drag
 * handlers only record a target position; Update moves the content, straight to the target during
 * a drag and gradually otherwise. The page index is worked out in Snap, so it keeps its old value
 * until the drag ends.
 */
#include "components/pages/page_group_scroller.h"

#include <cmath>

#include "engine/time.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime::Pages {

void PageGroupScroller::Setup(PageGroup* group, engine::ui::RectTransform* viewRect, PageProgressPoints* progress) {
  _pageGroup = group;
  _viewRect = viewRect;
  _progress = progress;
  OnEnable();
}

engine::Vector2 PageGroupScroller::ClosestPoint(engine::Vector2 from, engine::Vector2 pointA, engine::Vector2 pointB) {
  return CloserToA(from, pointA, pointB) ? pointA : pointB;
}

bool PageGroupScroller::CloserToA(engine::Vector2 from, engine::Vector2 pointA, engine::Vector2 pointB) {
  // Squared lengths compare in the same order as lengths and need no root. On a tie the answer is
  // false, so ClosestPoint returns pointB.
  return (pointA - from).SqrMagnitude() < (pointB - from).SqrMagnitude();
}

void PageGroupScroller::OnEnable() {
  if (!_viewRect || !_pageGroup) return;
  // The distance between page starts, measured from the view. It agrees with AlignPages when pages
  // are as wide as the view. A later change of width or offset is picked up only when this runs
  // again.
  _pagesOffset = _viewRect->GetRect().width + _pageGroup->offset();
}

void PageGroupScroller::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  if (!_viewRect || !_pageGroup || !_pageGroup->ContentRect()) return;
  _viewRect->ScreenPointToLocalPoint(eventData.position, _pointerStartLocalCursor);
  _contentStartPosition = _pageGroup->ContentRect()->AnchoredPosition();
  _dragging = true;
}

void PageGroupScroller::OnDrag(engine::ui::PointerEventData& eventData) {
  if (!_dragging || !_pageGroup || _pageGroup->ActivePages().size() < 2) return;
  engine::Vector2 local;
  // If the pointer cannot be converted, the last target stays.
  if (!_viewRect->ScreenPointToLocalPoint(eventData.position, local)) return;
  _currentPos = _contentStartPosition + engine::Vector2(local.x - _pointerStartLocalCursor.x, 0);
}

void PageGroupScroller::OnEndDrag(engine::ui::PointerEventData&) { _dragging = false; }

void PageGroupScroller::Snap() {
  int n = static_cast<int>(_pageGroup->ActivePages().size());
  int page = 0;
  if (_pagesOffset > 0 && n > 0) {
    // Content moves left as pages advance, hence the minus; adding 0.5 before floor rounds to the
    // nearest page. With a step of 320 and x at -500, 1.56 + 0.5 gives page 2, and the target
    // becomes -640.
    page = static_cast<int>(std::floor(-_currentPos.x / _pagesOffset + 0.5f));
    page = page < 0 ? 0 : (page > n - 1 ? n - 1 : page);
  }
  _pageIndex = page;
  _currentPos.x = -static_cast<float>(page) * _pagesOffset;
}

void PageGroupScroller::Update() {
  if (!_pageGroup) return;
  engine::ui::RectTransform* content = _pageGroup->ContentRect();
  if (!content) return;
  if (_dragging) {
    content->SetAnchoredPosition(_currentPos);
  } else {
    Snap();
    // The share of the remaining distance covered this frame: a speed of 10 and a frame of 0.02 s
    // give 0.2. The clamp stops a long frame from overshooting the page.
    float t = engine::Mathf::Clamp01(_pageChangeSpeed * engine::Time::DeltaTime());
    content->SetAnchoredPosition(engine::Vector2::Lerp(content->AnchoredPosition(), _currentPos, t));
  }
  if (PageProgressPoints* progress = _progress.Get())
    progress->SetPagesState(_pageIndex, static_cast<int>(_pageGroup->ActivePages().size()));
}

ENGINE_REGISTER_TYPE(PageGroupScroller, "PageGroupScroller");

}  // namespace corvane::Components::Runtime::Pages
