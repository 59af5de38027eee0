/*
 * Places children in rows, columns or grids by rewriting their anchors, sizes and positions. Each
 * layout run first gathers the children taking part and stops if there are none or the group has
 * no rectangle. Rows and columns then make two passes, one sharing out the main axis and one
 * fitting each child across it; a grid counts its cells, aligns the block and steps through it.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
struct ChildSizes {
  float min = 0, preferred = 0, flexible = 0;
};

float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// For a controlled child 0 <= min <= preferred holds, which the clamp in ArrangeCross relies on.
// Without an enabled LayoutElement its sizes are 0, so it gets room only through expand.
ChildSizes SizesOf(RectTransform* child, int axis, bool controlled, bool expand) {
  ChildSizes s;
  if (controlled) {
    if (auto* e = child->GetComponent<LayoutElement>(); e && e->Enabled()) {
      // Unset values (-1) become 0, and a preferred size below the minimum is raised to it:
      // minWidth 40 with preferredWidth unset gives 40 for both.
      s.min = std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight);
      s.preferred = std::max(s.min, axis == 0 ? e->preferredWidth : e->preferredHeight);
      s.flexible = std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    }
  } else {
    s.min = s.preferred = Component2(child->Size(), axis);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}
}  // namespace

ENGINE_REGISTER_TYPE(LayoutElement, "LayoutElement");
ENGINE_REGISTER_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup");
ENGINE_REGISTER_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup");
ENGINE_REGISTER_TYPE(GridLayoutGroup, "GridLayoutGroup");

RectTransform* LayoutGroup::GetRectTransform() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  GameObject* go = GetGameObject();
  if (!go) return out;
  for (auto& child : go->Children()) {
    if (child->IsDestroyed() || !child->ActiveInHierarchy()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (auto* e = child->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
    out.push_back(rect);
  }
  return out;
}

float LayoutGroup::InnerSize(int axis) const {
  RectTransform* rect = GetRectTransform();
  if (!rect) return 0;
  Rect r = rect->GetRect();
  return axis == 0 ? r.width - static_cast<float>(_padding.Horizontal())
                   : r.height - static_cast<float>(_padding.Vertical());
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                       size);
}

void HorizontalOrVerticalLayoutGroup::Arrange(int mainAxis) {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty() || !GetRectTransform()) return;
  ArrangeMain(children, mainAxis);
  ArrangeCross(children, 1 - mainAxis);
}

void HorizontalOrVerticalLayoutGroup::ArrangeMain(const std::vector<RectTransform*>& children, int axis) {
  float available = InnerSize(axis);
  std::vector<ChildSizes> sizes;
  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (RectTransform* child : children) {
    sizes.push_back(SizesOf(child, axis, Controls(axis), Expands(axis)));
    totalMin += sizes.back().min;
    totalPreferred += sizes.back().preferred;
    totalFlexible += sizes.back().flexible;
  }
  // Arrange has ruled out an empty list, for which size() - 1 would wrap round.
  float gaps = _spacing * static_cast<float>(children.size() - 1);
  totalMin += gaps;
  totalPreferred += gaps;

  float toPreferred = 1.0f;  // how far between minimum and preferred sizes
  float perFlexible = 0.0f;  // free space per flexible weight
  // When room is short, each child gives up the same fraction of its range. Two children of 50 to
  // 100 with spacing 10 in 160 give (160 - 110) / (210 - 110) = 0.5, so 75 each. Below the total
  // minimum the fraction stays 0 and the children overrun the end.
  if (available < totalPreferred)
    toPreferred = totalPreferred > totalMin ? Mathf::Clamp01((available - totalMin) / (totalPreferred - totalMin)) : 0;
  else if (totalFlexible > 0)
    perFlexible = (available - totalPreferred) / totalFlexible;

  float position = PaddingStart(axis);
  // Any flexible weight already uses up the spare room, so alignment shifts the whole run only
  // when there is none.
  if (totalFlexible == 0 && available > totalPreferred)
    position += (available - totalPreferred) * AlignmentFraction(axis);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ChildSizes& s = sizes[i];
    // With preferred sizes 100 and 50, weight 1 each, spacing 10 and 300 available, perFlexible is
    // 70: slots of 170 and 120 at offsets 0 and 180.
    float slot = s.min + (s.preferred - s.min) * toPreferred + s.flexible * perFlexible;
    if (Controls(axis)) {
      SetChildAlongAxis(children[i], axis, position, slot);
    } else {
      float size = Component2(children[i]->Size(), axis);
      SetChildAlongAxis(children[i], axis, position + (slot - size) * AlignmentFraction(axis), size);
    }
    position += slot + _spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeCross(const std::vector<RectTransform*>& children, int axis) {
  float available = InnerSize(axis);
  for (RectTransform* child : children) {
    float size = Component2(child->Size(), axis);
    if (Controls(axis)) {
      ChildSizes s = SizesOf(child, axis, true, Expands(axis));
      // With 80 available, minimum 20 and preferred 50, a flexible child gets 80 and any other 50.
      // The max keeps the clamp's bounds in order when less than the minimum is available.
      size = std::clamp(available, s.min, s.flexible > 0 ? std::max(available, s.min) : s.preferred);
    }
    SetChildAlongAxis(child, axis, PaddingStart(axis) + (available - size) * AlignmentFraction(axis), size);
  }
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*> children = LayoutChildren();
  RectTransform* rect = GetRectTransform();
  if (children.empty() || !rect) return;
  int n = static_cast<int>(children.size());
  // k cells need k * cell + (k - 1) * spacing, hence the added spacing: (320 + 10) / (100 + 10)
  // gives 3. The 0.001 keeps rounding from losing a cell that fits exactly.
  auto fits = [n](float inner, float spacing, float cell) {
    if (cell + spacing <= 0) return n;
    return std::max(1, static_cast<int>(std::floor((inner + spacing + 0.001f) / (cell + spacing))));
  };
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };

  int countX, countY;
  if (_constraint == Constraint::FixedColumnCount) {
    countX = _constraintCount;
    countY = ceilDiv(n, countX);
  } else if (_constraint == Constraint::FixedRowCount) {
    countY = _constraintCount;
    countX = ceilDiv(n, countY);
  } else {
    countX = fits(InnerSize(0), _spacing.x, _cellSize.x);
    countY = fits(InnerSize(1), _spacing.y, _cellSize.y);
  }

  int perLine = _startAxis == Axis::Horizontal ? countX : countY;
  int usedX, usedY;
  // Limits the block to the cells needed, so two children in a grid three columns wide are aligned
  // as two columns.
  if (_startAxis == Axis::Horizontal) {
    usedX = std::clamp(countX, 1, n);
    usedY = std::clamp(countY, 1, ceilDiv(n, perLine));
  } else {
    usedY = std::clamp(countY, 1, n);
    usedX = std::clamp(countX, 1, ceilDiv(n, perLine));
  }
  float needX = static_cast<float>(usedX) * _cellSize.x + static_cast<float>(usedX - 1) * _spacing.x;
  float needY = static_cast<float>(usedY) * _cellSize.y + static_cast<float>(usedY - 1) * _spacing.y;
  float startX = PaddingStart(0) + (InnerSize(0) - needX) * AlignmentFraction(0);
  float startY = PaddingStart(1) + (InnerSize(1) - needY) * AlignmentFraction(1);

  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 5 lands in column 2, row 1 when rows fill first, and in column 1, row
    // 2 when columns do.
    int x = _startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int y = _startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                      startX + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                      startY + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
  }
}

}  // namespace engine::ui
