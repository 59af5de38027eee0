// A value between a minimum and a maximum, shown by a fill rectangle (stretched from the
// start edge to the value) and a handle (anchored at the value). Pressing or dragging on the
// slider's own rectangle sets the value from the pointer while interactable.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("interactable", &Slider::_interactable)
        .Add("direction", &Slider::_direction)
        .Add("minValue", &Slider::_minValue)
        .Add("maxValue", &Slider::_maxValue)
        .Add("wholeNumbers", &Slider::_wholeNumbers)
        .Add("value", &Slider::_value)
        .Add("fillRect", &Slider::_fillRect)
        .Add("handleRect", &Slider::_handleRect);
  }

  float MinValue() const { return _minValue; }
  void SetMinValue(float v);
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction d);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }

  float Value() const { return _value; }
  // Clamped to the range (and rounded half to even for whole numbers); raises
  // onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* FillRect() const { return _fillRect.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* HandleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  Event<float> onValueChanged;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
  bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  int AxisIndex() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }

  bool _interactable = true;
  Direction _direction = Direction::LeftToRight;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
};

}  // namespace engine::ui
