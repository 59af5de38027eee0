// A procedural walk for the capsule people of the store: it reads the walking and stairs
// values from the character's animation controller and bobs, leans and sways the visual in
// step with them, so a walking character looks alive without authored clips. A character at
// rest (both values 0) stands straight at its rest pose.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace Game::Scripts::Runtime::Characters {

class ProceduralWalk : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_animator", &ProceduralWalk::_animator).Add("_visual", &ProceduralWalk::_visual);
    f.Add("_movementKey", &ProceduralWalk::_movementKey).Add("_stairsKey", &ProceduralWalk::_stairsKey);
    f.Add("_bobHeight", &ProceduralWalk::_bobHeight).Add("_leanDegrees", &ProceduralWalk::_leanDegrees);
    f.Add("_swayDegrees", &ProceduralWalk::_swayDegrees).Add("_stepsPerSecond", &ProceduralWalk::_stepsPerSecond);
  }

  // The walk cycle's phase in radians; it advances only while the character walks.
  float Phase() const { return _phase; }

 protected:
  void Awake() override;
  // After the game's per-frame updates, before the hand rig solves.
  int ExecutionOrder() const override { return 800; }
  void LateUpdate() override;

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _visual;
  std::string _movementKey = "Movement";
  std::string _stairsKey = "Stairs";
  float _bobHeight = 0.08f;
  float _leanDegrees = 10.0f;
  float _swayDegrees = 4.0f;
  float _stepsPerSecond = 2.2f;  // at walking value 1

  engine::Vector3 _restPosition;
  engine::Quaternion _restRotation;
  int _movementHash = 0;
  int _stairsHash = 0;
  float _phase = 0;
};

}  // namespace Game::Scripts::Runtime::Characters
