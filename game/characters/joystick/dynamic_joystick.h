// A floating stick whose base follows a finger that drags past moveThreshold radii.
#pragma once

#include "game/characters/joystick/joystick.h"

namespace Game::Scripts::Runtime::Characters {

class DynamicJoystick : public Joystick {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    // This DeclareFields hides the one in Joystick, so the inherited fields have to be added by an
    // explicit call.
    Joystick::DeclareFields(f);
    f.Add("moveThreshold", &DynamicJoystick::moveThreshold);
  }
  float MoveThreshold() const { return moveThreshold; }
  // The sign is dropped, so -1.5 is stored as 1.5.
  void SetMoveThreshold(float value) { moveThreshold = std::abs(value); }

 protected:
  void Init() override;
  void OnManualPointerDown(engine::ui::PointerEventData* eventData) override;
  void OnManualPointerUp(engine::ui::PointerEventData* eventData) override;
  // Joystick passes the magnitude before limiting it to 1, so a drag beyond the rim can be
  // recognised here.
  void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam) override;

  float moveThreshold = 1;
};

}  // namespace Game::Scripts::Runtime::Characters
