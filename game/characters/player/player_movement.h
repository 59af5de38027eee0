// The player's walking: each frame the stick's horizontal sign picks the direction along the
// character's plane (projected, so a player off the plane drifts back onto it) and the stick's
// length the speed; the vertical stick axis walks nothing here. Gravity of its own approaches
// the engine's g with a time constant of 0.2 s and never exceeds |g|; it is zero while the last
// physics step found the controller grounded. While the controller is disabled, moves do
// nothing. The walk and gravity are separate moves, so a controller with a drop limit (the
// player's capsule in the levels) stops the walk where a floor ends while a drop through a floor
// hole still falls.
//
// The animation movement value (0 to 1) is kept here for the character's animation module.
//
// Movement overriders (staircases, floor holes): while the player stands in an overrider's
// zone, that overrider gets each frame's input instead of the walk (gravity still applies).
// At most one is current: the zone entered last, unless the current one holds the player on
// its path, which it keeps while its capsule is off and the contacts are gone.
//
// Decision: when the current overrider lets the player off its path, the player lets go of it
// after that frame's move. Switching the capsule off dropped its contacts without exits, so
// the zone would otherwise stay current after the player has walked out of it; switched on
// again inside the zone, the capsule meets it as a fresh contact and takes it back.
#pragma once

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "game/characters/joystick/joystick.h"
#include "game/characters/player/movement_overrider.h"
#include "game/common/character.h"
#include "mvvm/component_reference.h"

namespace Game::Scripts::Runtime::Characters {

class PlayerMovement : public CharacterModule {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_characterController", &PlayerMovement::_characterController)
        .Add("_joystick", &PlayerMovement::_joystick)
        .Add("_maxMovementSpeed", &PlayerMovement::_maxMovementSpeed)
        .Add("_visual", &PlayerMovement::_visual)
        .Add("_rotationSpeed", &PlayerMovement::_rotationSpeed);
  }

  float Speed() const { return _maxMovementSpeed; }
  void SetSpeed(float speed) { _maxMovementSpeed = speed; }
  bool IsMovement() const { return _isMovement; }
  float CurrentGravity() const { return _currentGravity; }
  bool IsOnGround() const { return _isOnGround; }
  float AnimationMovementValue() const { return _animationMovement; }
  engine::CharacterController* Controller() const { return _characterController.Get(); }
  Joystick* GetJoystick() const { return _joystick.Reference(); }
  MovementOverrider* CurrentOverrider() const { return _movementOverrider.Get(); }
  // Authoring from code.
  void Setup(Joystick* joystick, float maxMovementSpeed, engine::GameObject* visual, float rotationSpeed);

  // Walks along direction at speedMultiply of full speed, turning the visual.
  void Move(const engine::Vector3& direction, float deltaTime, float speedMultiply);
  // Moves the controller by velocity * deltaTime with collisions (nothing while it is disabled).
  void Move(const engine::Vector3& velocity, float deltaTime);
  // Places the object directly (no collisions), turning the visual toward the move.
  void MoveToPosition(const engine::Vector3& position, float deltaTime, float movementValue);
  void RotateVisual(const engine::Vector3& movementDirection, float deltaTime);
  void TrySetMovementToAnimator(float value) { _animationMovement = value; }

 protected:
  void Init() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDisable() override;

 private:
  engine::Ref<engine::CharacterController> _characterController;
  corvane::MVVM::Runtime::ComponentReference<Joystick> _joystick;
  float _maxMovementSpeed = 3;
  engine::Ref<engine::GameObject> _visual;
  float _rotationSpeed = 10;
  bool _isOnGround = false;
  float _currentGravity = 0;
  bool _isMovement = false;
  float _animationMovement = 0;
  engine::Ref<MovementOverrider> _movementOverrider;
  bool _isReleasingOverrider = false;

  static MovementOverrider* OverriderOf(engine::Collider* other);
  void TakeOverrider(MovementOverrider* overrider);
  void ReleaseOverrider();
  void OnOverridedPathStateChanged(bool isOverrided, AnimationInstaller* animationInstaller);
};

}  // namespace Game::Scripts::Runtime::Characters
