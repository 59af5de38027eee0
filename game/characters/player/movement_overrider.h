// A zone that takes over the player's movement while the player stands in its trigger: the
// player's movement hands each frame's stick input to the zone's overrider instead of walking
// by itself (staircases, floor holes). An overrider that holds the player (IsOverrided) keeps
// it even when the trigger contact ends, since a player carried along a path has its capsule
// switched off.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/math.h"
#include "game/characters/animation_installer.h"

namespace Game::Scripts::Runtime::Characters {

class PlayerMovement;

class MovementOverrider : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_animationInstaller", &MovementOverrider::_animationInstaller);
  }

  // (isOnPath, the installer to begin or stop; may be null)
  engine::Event<bool, AnimationInstaller*> onPathStateChanged;

  [[nodiscard]] virtual bool IsOverrided() const = 0;
  virtual void OnCharacterEnter(PlayerMovement* playerMovement) = 0;
  virtual void OnCharacterExit(PlayerMovement* playerMovement) = 0;
  // inputDirection: the stick; originalMovementDirection: the walk direction projected onto the
  // player's plane.
  virtual void OnMove(const engine::Vector2& inputDirection, const engine::Vector3& originalMovementDirection,
                      float deltaTime) = 0;

  AnimationInstaller* Installer() const { return _animationInstaller.Get(); }
  void SetInstaller(AnimationInstaller* installer) { _animationInstaller = engine::Ref<AnimationInstaller>(installer); }

 private:
  engine::Ref<AnimationInstaller> _animationInstaller;
};

}  // namespace Game::Scripts::Runtime::Characters
