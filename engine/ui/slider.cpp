/*
 * Converts between a stored number and the picture of it: the number becomes anchors for the two
 * optional rectangles, and a pointer position becomes a number. The value setters, the limit
 * setters and the pointer handlers end in Set, which clamps, stores, redraws and then raises the
 * event.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/type_registration.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Slider, "Slider");

float Slider::ClampValue(float v) const {
  v = Mathf::Clamp(v, _minValue, _maxValue);
  // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
  return _wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
  float clamped = ClampValue(v);
  // An unchanged value neither redraws nor notifies, so setters that alter the range or direction
  // call UpdateVisuals themselves.
  if (clamped == _value) return;
  _value = clamped;
  // Redrawn before the event, so listeners find the anchors already matching the value.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  // Equal limits leave no range to divide by, so the result is fixed at 0.
  return _maxValue == _minValue ? 0.0f : Mathf::InverseLerp(_minValue, _maxValue, _value);
}
void Slider::SetNormalizedValue(float v) { SetValue(_minValue + (_maxValue - _minValue) * Mathf::Clamp01(v)); }

// With value 5 in 0..10, raising the minimum to 2 keeps the value, so Set returns early, yet the
// normalized position moves from 0.5 to 0.375. The explicit UpdateVisuals covers that case.
void Slider::SetMinValue(float v) {
  _minValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
  _fillRect = Ref<RectTransform>(r);
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  _handleRect = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  int axis = AxisIndex();
  auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  if (RectTransform* fill = _fillRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // At n = 0.25 a reversed fill spans 0.75..1 along the axis, a normal one 0..0.25; the other
    // axis stays stretched over 0..1.
    if (Reversed())
      set(lo, 1.0f - n);
    else
      set(hi, n);
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = Reversed() ? 1.0f - n : n;
    set(lo, at);
    set(hi, at);
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  if (!_interactable || !CanvasGroup::InteractableAt(GetGameObject())) return;
  auto* rect = GetComponent<RectTransform>();
  Vector2 local;
  if (!rect || !rect->ScreenPointToLocalPoint(eventData.position, local)) return;
  Rect r = rect->GetRect();
  int axis = AxisIndex();
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // The rectangle's own start is subtracted first: with r.x = -100, width 200 and local.x = 50, t
  // is 150 / 200 = 0.75, or 0.25 after the flip for a reversed slider.
  float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) { SetFromPointer(eventData); }
void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

}  // namespace engine::ui
