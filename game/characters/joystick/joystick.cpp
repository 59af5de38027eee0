/*
 * Turns pointer positions or arrow keys into a stick vector of at most unit length and moves the
 * handle to match. Pointer input arrives either through UI events or, in manual mode, by polling
 * in Update, and both ways meet in the OnManual methods. Every source passes through the virtual
 * HandleInput, which applies the dead zone and the limit. The flags _pointerDriven and _keyDriven
 * record who owns the stick, and the pointer takes precedence over the keys.
 */
#include "game/characters/joystick/joystick.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Characters {

using engine::PlatformInput;
using engine::Vector2;
using engine::ui::PointerEventData;

ENGINE_REGISTER_TYPE(Joystick, "Joystick");

void Joystick::Setup(engine::ui::RectTransform* backgroundRect, engine::ui::RectTransform* handleRect,
                     engine::ui::GraphicRaycaster* raycaster) {
  background = engine::Ref<engine::ui::RectTransform>(backgroundRect);
  handle = engine::Ref<engine::ui::RectTransform>(handleRect);
  graphicRaycaster = engine::Ref<engine::ui::GraphicRaycaster>(raycaster);
  // Clearing the flag lets Init run again, so the new rects get their pivots and anchors set.
  isInited = false;
  Init();
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

void Joystick::Init() {
  // Init is also called from ScreenPointToAnchoredPosition, so repeated calls must have no effect.
  if (isInited) return;
  isInited = true;
  handleRange = std::abs(handleRange);
  deadZone = std::abs(deadZone);
  engine::GameObject* object = GetGameObject();
  baseRect = engine::Ref<engine::ui::RectTransform>(object->GetComponent<engine::ui::RectTransform>());
  canvas = engine::Ref<engine::ui::Canvas>(object->GetComponentInParent<engine::ui::Canvas>());
  if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas", this);
  // DriveByPointer takes the base's position as the centre of the stick, which holds only with a
  // central pivot. The handle is centred too, so an anchored position of zero means rest.
  if (auto* b = background.Get()) b->SetPivot({0.5f, 0.5f});
  if (auto* h = handle.Get()) {
    h->SetAnchorMin({0.5f, 0.5f});
    h->SetAnchorMax({0.5f, 0.5f});
    h->SetPivot({0.5f, 0.5f});
    h->SetAnchoredPosition({0, 0});
  }
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) {
  Init();
  engine::ui::RectTransform* rect = baseRect.Get();
  engine::ui::RectTransform* back = background.Get();
  Vector2 local;
  if (!rect || !back || !rect->ScreenPointToLocalPoint(screenPosition, local)) return {0, 0};
  // The base's local position is its anchor reference plus its anchored position; the
  // reference of a point anchor A sits at (A - pivot) * size from the pivot.
  Vector2 size = rect->Size();
  Vector2 anchor = back->AnchorMax();
  Vector2 pivot = rect->Pivot();
  // For a parent of 800 by 600 with a central pivot and a base anchored at (0, 0), the local point
  // (-300, -200) gives -300 + 400 = 100 and -200 + 300 = 100.
  return {local.x - anchor.x * size.x + pivot.x * size.x, local.y - anchor.y * size.y + pivot.y * size.y};
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
  // In manual mode the UI events are ignored, because ManualUpdate polls the same pointer and
  // would handle it a second time.
  if (!isManualUpdate) OnManualPointerDown(&eventData);
}
void Joystick::OnDrag(PointerEventData& eventData) {
  if (!isManualUpdate) OnManualDrag(&eventData);
}
void Joystick::OnPointerUp(PointerEventData& eventData) {
  if (!isManualUpdate) OnManualPointerUp(&eventData);
}

void Joystick::OnManualPointerDown(PointerEventData* eventData) { OnManualDrag(eventData); }

void Joystick::OnManualDrag(PointerEventData* eventData) {
  DriveByPointer(eventData ? eventData->position : PlatformInput::PointerPosition());
}

Vector2 Joystick::BackgroundRadius() const {
  engine::ui::RectTransform* back = background.Get();
  return back ? back->Size() * 0.5f : Vector2{0, 0};
}

void Joystick::DriveByPointer(Vector2 position) {
  engine::ui::RectTransform* back = background.Get();
  if (!back) return;
  // From here until the pointer is released, KeyboardUpdate leaves the stick alone.
  _pointerDriven = true;
  _keyDriven = false;
  engine::Vector3 centre = back->GetTransform().Position();
  Vector2 r = BackgroundRadius();
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  auto ratio = [](float d, float radius) { return radius > 0 ? d / radius : 0.0f; };
  // The radius is in canvas units and the pointer in screen pixels, hence the scale. With a radius
  // of 100 and a scale of 2, a pointer 150 pixels to the right gives 150 / 200 = 0.75. A base
  // without size gives 0 instead of a division by zero.
  input = {ratio(position.x - centre.x, r.x * scale), ratio(position.y - centre.y, r.y * scale)};
  // The unused axis is cleared before HandleInput, so movement along it cannot lift the stick out
  // of the dead zone.
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  HandleInput(input.Magnitude(), input.Normalized(), r, nullptr);
  if (auto* h = handle.Get()) h->SetAnchoredPosition({input.x * r.x * handleRange, input.y * r.y * handleRange});
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2, engine::Camera*) {
  // A magnitude equal to the dead zone still counts as rest. Between the dead zone and 1 the input
  // stays as it is, and beyond 1 it keeps only its direction, so (3, 4) becomes (0.6, 0.8).
  if (magnitude <= deadZone)
    input = {0, 0};
  else if (magnitude > 1)
    input = normalised;
}

void Joystick::OnManualPointerUp(PointerEventData*) {
  _pointerDriven = false;
  input = {0, 0};
  if (auto* h = handle.Get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::SetBackgroundShown(bool shown) {
  if (auto* back = background.Get()) back->GetGameObject()->SetActive(shown);
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  if (value == 0) return 0;
  float sign = value > 0 ? 1.0f : -1.0f;
  // With a single axis in use there is no diagonal to judge, so any deflection snaps to full.
  if (axisOptions != AxisOptions::Both) return sign;
  float angle = 0;
  if (float m = input.Magnitude(); m > 0)
    angle = std::acos(engine::Mathf::Clamp(input.y / m, -1.0f, 1.0f)) * 57.29578f;
  // An axis snaps to 0 within 22.5 degrees of the other axis. Input (0.3, 0.9) lies about 18
  // degrees from vertical, so horizontal gives 0 and vertical gives 1, while at 45 degrees both
  // give a full step.
  if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
  return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

void Joystick::Update() {
  // The pointer is polled first, so a press found in this frame already keeps the keys out, and a
  // release already lets them in.
  if (isManualUpdate) ManualUpdate();
  KeyboardUpdate();
}

void Joystick::ManualUpdate() {
  // The release is handled before the raycast, so the stick also returns to rest when the pointer
  // is let go outside it.
  if (PlatformInput::PointerUp()) OnManualPointerUp(nullptr);
  engine::ui::GraphicRaycaster* raycaster = graphicRaycaster.Get();
  if (!raycaster) return;
  Vector2 position = PlatformInput::PointerPosition();
  _manualEvent.delta = position - _lastPointer;
  _lastPointer = position;
  _manualEvent.position = position;
  _hits.clear();
  raycaster->Raycast(_manualEvent, _hits);
  bool overStick = false;
  // Only a hit on the joystick's own object counts, wherever it stands in the list of hits.
  for (const auto& hit : _hits) overStick = overStick || hit.gameObject == GetGameObject();
  if (!overStick) return;
  if (PlatformInput::PointerDown()) {
    _manualEvent.pressPosition = position;
    OnManualPointerDown(&_manualEvent);
  }
  if (PlatformInput::PointerHeld()) OnManualDrag(&_manualEvent);
}

void Joystick::KeyboardUpdate() {
  if (_pointerDriven) return;
  auto held = [](engine::KeyCode key) { return PlatformInput::GetKey(key) ? 1.0f : 0.0f; };
  // Opposite keys cancel each other out, so left and right held together count as no horizontal
  // input.
  Vector2 keys{held(engine::KeyCode::RightArrow) - held(engine::KeyCode::LeftArrow),
               held(engine::KeyCode::UpArrow) - held(engine::KeyCode::DownArrow)};
  if (keys.SqrMagnitude() == 0) {
    // The stick is reset once, when the keys are let go. Later frames without keys leave the input
    // untouched.
    if (_keyDriven) {
      _keyDriven = false;
      input = {0, 0};
      if (auto* h = handle.Get()) h->SetAnchoredPosition({0, 0});
    }
    return;
  }
  _keyDriven = true;
  // Normalising keeps diagonals at unit length, so right and up together give about (0.71, 0.71)
  // instead of (1, 1).
  input = keys.Normalized();
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  Vector2 r = BackgroundRadius();
  HandleInput(input.Magnitude(), input.Normalized(), r, nullptr);
  if (auto* h = handle.Get()) h->SetAnchoredPosition({input.x * r.x * handleRange, input.y * r.y * handleRange});
}

}  // namespace Game::Scripts::Runtime::Characters
