// Layout groups arrange the active children of their object (those with a rectangle and not
// ignoring layout) inside the object's rectangle less the padding: in a row, in a column or
// in a grid of cells. Children are anchored to the top-left corner of the group.
//
// Sizes a group controls come from the child's LayoutElement (minimum, preferred, flexible;
// 0 when unset). A child whose size is not controlled keeps it and is placed by its size;
// force-expand gives every child a flexible weight of at least 1, so the free space is shared.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("left", &RectOffset::left).Add("right", &RectOffset::right).Add("top", &RectOffset::top).Add(
        "bottom", &RectOffset::bottom);
  }
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

// Per-child sizes for the groups.
class LayoutElement : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("ignoreLayout", &LayoutElement::ignoreLayout)
        .Add("minWidth", &LayoutElement::minWidth)
        .Add("minHeight", &LayoutElement::minHeight)
        .Add("preferredWidth", &LayoutElement::preferredWidth)
        .Add("preferredHeight", &LayoutElement::preferredHeight)
        .Add("flexibleWidth", &LayoutElement::flexibleWidth)
        .Add("flexibleHeight", &LayoutElement::flexibleHeight);
  }

  bool ignoreLayout = false;
  // Negative: unset.
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("padding", &LayoutGroup::_padding).Add("childAlignment", &LayoutGroup::_childAlignment);
  }

  const RectOffset& Padding() const { return _padding; }
  void SetPadding(RectOffset padding) { _padding = padding; }
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

  RectTransform* GetRectTransform() const;
  // The children that take part, in child order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Arranges the children now (the canvas also does it once per frame).
  virtual void SetLayout() = 0;

 protected:
  // axis 0: x from the left edge; axis 1: y from the top edge.
  static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
  float InnerSize(int axis) const;
  float PaddingStart(int axis) const { return static_cast<float>(axis == 0 ? _padding.left : _padding.top); }
  float AlignmentFraction(int axis) const {
    return axis == 0 ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
  }

 private:
  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    LayoutGroup::DeclareFields(f);
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
        .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight)
        .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
        .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight);
  }

  float Spacing() const { return _spacing; }
  void SetSpacing(float s) { _spacing = s; }
  bool ChildControlWidth() const { return _childControlWidth; }
  void SetChildControlWidth(bool v) { _childControlWidth = v; }
  bool ChildControlHeight() const { return _childControlHeight; }
  void SetChildControlHeight(bool v) { _childControlHeight = v; }
  bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
  void SetChildForceExpandWidth(bool v) { _childForceExpandWidth = v; }
  bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
  void SetChildForceExpandHeight(bool v) { _childForceExpandHeight = v; }

 protected:
  // mainAxis 0: a row, 1: a column.
  void Arrange(int mainAxis);

 private:
  void ArrangeMain(const std::vector<RectTransform*>& children, int axis);
  void ArrangeCross(const std::vector<RectTransform*>& children, int axis);
  bool Controls(int axis) const { return axis == 0 ? _childControlWidth : _childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? _childForceExpandWidth : _childForceExpandHeight; }

  float _spacing = 0;
  bool _childControlWidth = false;
  bool _childControlHeight = false;
  bool _childForceExpandWidth = true;
  bool _childForceExpandHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void SetLayout() override { Arrange(0); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void SetLayout() override { Arrange(1); }
};

// Cells of one size in rows (start axis horizontal) or columns, from the top-left corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    LayoutGroup::DeclareFields(f);
    f.Add("cellSize", &GridLayoutGroup::_cellSize)
        .Add("spacing", &GridLayoutGroup::_spacing)
        .Add("startAxis", &GridLayoutGroup::_startAxis)
        .Add("constraint", &GridLayoutGroup::_constraint)
        .Add("constraintCount", &GridLayoutGroup::_constraintCount);
  }

  Vector2 CellSize() const { return _cellSize; }
  void SetCellSize(Vector2 v) { _cellSize = v; }
  Vector2 Spacing() const { return _spacing; }
  void SetSpacing(Vector2 v) { _spacing = v; }
  Axis StartAxis() const { return _startAxis; }
  void SetStartAxis(Axis a) { _startAxis = a; }
  Constraint GetConstraint() const { return _constraint; }
  void SetConstraint(Constraint c) { _constraint = c; }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

  void SetLayout() override;

 private:
  Vector2 _cellSize{100, 100};
  Vector2 _spacing;
  Axis _startAxis = Axis::Horizontal;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace engine::ui
