/*
 * Moves, shows and hides the stick's base around the press, drag and release handling inherited
 * from Joystick. Each override adjusts the base first and calls the Joystick version afterwards,
 * so that version already works with the base's new place. The floating and dynamic sticks place
 * the base on a press, while the variable one does so on the first drag after a release. Placing
 * runs Init again through ScreenPointToAnchoredPosition, so each Init here must bear repeated
 * calls, and the base is shown only after it is placed.
 */
#include "engine/input.h"
#include "engine/type_registration.h"
#include "game/characters/joystick/dynamic_joystick.h"
#include "game/characters/joystick/fixed_joystick.h"
#include "game/characters/joystick/floating_joystick.h"
#include "game/characters/joystick/variable_joystick.h"

namespace Game::Scripts::Runtime::Characters {

using engine::Vector2;
using engine::ui::PointerEventData;

ENGINE_REGISTER_TYPE(FixedJoystick, "FixedJoystick");
ENGINE_REGISTER_TYPE(FloatingJoystick, "FloatingJoystick");
ENGINE_REGISTER_TYPE(DynamicJoystick, "DynamicJoystick");
ENGINE_REGISTER_TYPE(VariableJoystick, "VariableJoystick");

namespace {
Vector2 PointerOf(const PointerEventData* eventData) {
  // Without an event the current platform pointer stands in for its position.
  return eventData ? eventData->position : engine::PlatformInput::PointerPosition();
}
// Moves the base toward the finger by the part of the drag beyond threshold radii.
void FollowPastThreshold(engine::ui::RectTransform* background, float magnitude, float threshold, Vector2 normalised,
                         Vector2 radius) {
  if (!background || magnitude <= threshold) return;
  // Only the excess moves the base: with magnitude 1.5, threshold 1, normalised (1, 0) and radius
  // (100, 100) the shift is (50, 0), while a magnitude of exactly 1 has already returned above.
  Vector2 shift{normalised.x * (magnitude - threshold) * radius.x, normalised.y * (magnitude - threshold) * radius.y};
  background->SetAnchoredPosition(background->AnchoredPosition() + shift);
}
}  // namespace

// Floating

void FloatingJoystick::Init() {
  Joystick::Init();
  SetBackgroundShown(false);
}

void FloatingJoystick::OnManualPointerDown(PointerEventData* eventData) {
  if (auto* back = Background()) back->SetAnchoredPosition(ScreenPointToAnchoredPosition(PointerOf(eventData)));
  // Must follow the placement, whose Init call hides the base; in the other order the stick would
  // stay invisible during the touch.
  SetBackgroundShown(true);
  Joystick::OnManualPointerDown(eventData);
}

void FloatingJoystick::OnManualPointerUp(PointerEventData* eventData) {
  SetBackgroundShown(false);
  Joystick::OnManualPointerUp(eventData);
}

// Dynamic

void DynamicJoystick::Init() {
  // The sign is dropped, so -1 acts as 1; a negative threshold would otherwise shift the base even
  // at magnitude 0.
  moveThreshold = std::abs(moveThreshold);
  Joystick::Init();
  SetBackgroundShown(false);
}

void DynamicJoystick::OnManualPointerDown(PointerEventData* eventData) {
  if (auto* back = Background()) back->SetAnchoredPosition(ScreenPointToAnchoredPosition(PointerOf(eventData)));
  SetBackgroundShown(true);
  Joystick::OnManualPointerDown(eventData);
}

void DynamicJoystick::OnManualPointerUp(PointerEventData* eventData) {
  SetBackgroundShown(false);
  Joystick::OnManualPointerUp(eventData);
}

void DynamicJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius, engine::Camera* cam) {
  FollowPastThreshold(Background(), magnitude, moveThreshold, normalised, radius);
  Joystick::HandleInput(magnitude, normalised, radius, cam);
}

// Variable

void VariableJoystick::Init() {
  if (!_fixedPositionTaken) {
    _fixedPositionTaken = true;
    if (auto* back = Background()) fixedPosition = back->AnchoredPosition();
  }
  // On a repeated Init this reapplies the current mode: a fixed base returns to fixedPosition,
  // another one is hidden if isDisableOnStart is set.
  SetMode(joystickType);
  Joystick::Init();
}

void VariableJoystick::SetMode(JoystickType type) {
  joystickType = type;
  if (type == JoystickType::Fixed) {
    if (auto* back = Background()) back->SetAnchoredPosition(fixedPosition);
    SetBackgroundShown(true);
  } else if (isDisableOnStart) {
    // With isDisableOnStart off, the base keeps its present visibility until a release hides it.
    SetBackgroundShown(false);
  }
}

void VariableJoystick::OnManualDrag(PointerEventData* eventData) {
  // The flag limits placing to once per touch; without it the base would jump under the pointer on
  // each drag and the offset would be lost.
  if (joystickType != JoystickType::Fixed && !isSettedStartDynamicPosition) {
    if (auto* back = Background()) back->SetAnchoredPosition(ScreenPointToAnchoredPosition(PointerOf(eventData)));
    isSettedStartDynamicPosition = true;
    SetBackgroundShown(true);
  }
  Joystick::OnManualDrag(eventData);
}

void VariableJoystick::OnManualPointerUp(PointerEventData* eventData) {
  if (joystickType != JoystickType::Fixed) {
    SetBackgroundShown(false);
    isSettedStartDynamicPosition = false;
  }
  Joystick::OnManualPointerUp(eventData);
}

void VariableJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius, engine::Camera* cam) {
  // In Floating mode the base stays where the touch began, however far the finger drags.
  if (joystickType == JoystickType::Dynamic) FollowPastThreshold(Background(), magnitude, moveThreshold, normalised, radius);
  Joystick::HandleInput(magnitude, normalised, radius, cam);
}

}  // namespace Game::Scripts::Runtime::Characters
