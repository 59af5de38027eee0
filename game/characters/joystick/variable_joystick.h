// A stick that is fixed, floating or dynamic, switched at run time by SetMode.
//
// Decision: the fixed position is the base's authored place, taken at the first
// initialisation only; later initialisations (every touch placement runs Init again) would
// otherwise take the last touch's place for it.
#pragma once

#include "game/characters/joystick/joystick.h"

namespace Game::Scripts::Runtime::Characters {

class VariableJoystick : public Joystick {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    Joystick::DeclareFields(f);
    f.Add("isDisableOnStart", &VariableJoystick::isDisableOnStart)
        .Add("moveThreshold", &VariableJoystick::moveThreshold)
        .Add("joystickType", &VariableJoystick::joystickType);
  }
  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float value) { moveThreshold = std::abs(value); }
  JoystickType Mode() const { return joystickType; }
  void SetMode(JoystickType type);

 protected:
  void Init() override;
  void OnManualDrag(engine::ui::PointerEventData* eventData) override;
  void OnManualPointerUp(engine::ui::PointerEventData* eventData) override;
  void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam) override;

  bool isDisableOnStart = true;
  float moveThreshold = 1;
  JoystickType joystickType = JoystickType::Fixed;
  engine::Vector2 fixedPosition;
  bool isSettedStartDynamicPosition = false;

 private:
  bool _fixedPositionTaken = false;
};

}  // namespace Game::Scripts::Runtime::Characters
