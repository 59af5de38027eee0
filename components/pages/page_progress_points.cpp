/*
 * Keeps a row of pooled images in step with a page index and count. Awake builds the pool from the
 * point source, Setup fills the fields from code and runs Awake again, and SetPagesState redraws
 * the row from that pool.
 */
#include "components/pages/page_progress_points.h"

#include <limits>

#include "engine/type_registration.h"

namespace corvane::Components::Runtime::Pages {

void PageProgressPoints::Setup(std::string positive, std::string negative, engine::GameObject* parent,
                               engine::Template* pointSource) {
  _positive = std::move(positive);
  _negative = std::move(negative);
  _parent = parent;
  _pointSource = pointSource;
  Awake();
}

void PageProgressPoints::Awake() {
  // Without a source no pool is made, so the component stays idle until Setup supplies one.
  if (!_pointSource) return;
  if (_pool) _pool->Clear();
  _pool = std::make_unique<Pooling::Runtime::ComponentRecordPool<engine::ui::Image>>(_pointSource.Get(), _parent.Get());
}

void PageProgressPoints::OnDestroy() {
  if (!_pool) return;
  _pool->Clear();
  _pool.reset();
}

const std::vector<engine::Ref<engine::ui::Image>>& PageProgressPoints::Points() const {
  static const std::vector<engine::Ref<engine::ui::Image>> none;
  return _pool ? _pool->ActiveElements() : none;
}

void PageProgressPoints::SetPagesState(int pointIndex, int totalCount) {
  // The state starts as 0 of 0, so asking for exactly that returns here, even without a pool.
  if (pointIndex == _currrentPointIndex && totalCount == _totalCount) return;
  _currrentPointIndex = pointIndex;
  _totalCount = totalCount;
  if (!_pool) throw engine::InvalidOperationException(GetGameObject()->Name() + ": the progress points have no point source.");
  _pool->ReleaseAll();
  for (int i = 0; i < totalCount; ++i) {
    engine::ui::Image* point = _pool->Get();
    point->SetSprite(_negative);
    // Moves each point behind its siblings, so that reused points still line up in the order they
    // were taken.
    point->GetGameObject()->SetSiblingIndex(std::numeric_limits<int>::max());
  }
  const auto& points = _pool->ActiveElements();
  // With 3 points, index 1 marks the middle one, while -1 or 3 leaves them all negative.
  if (pointIndex >= 0 && pointIndex < static_cast<int>(points.size()))
    if (engine::ui::Image* current = points[static_cast<std::size_t>(pointIndex)].Get()) current->SetSprite(_positive);
}

ENGINE_REGISTER_TYPE(PageProgressPoints, "PageProgressPoints");

}  // namespace corvane::Components::Runtime::Pages
