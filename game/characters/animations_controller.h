// The animation module of a character: every animation value the game sets (walking, being
// on stairs) is a target that a smooth value follows frame by frame, in scaled time, before
// it is written into the character's animation controller.
#pragma once

#include "engine/animation/animator.h"
#include "engine/ordered_map.h"
#include "game/characters/smooth_value.h"
#include "game/common/character.h"

namespace Game::Scripts::Runtime::Characters {

class AnimationsController : public CharacterModule {
 public:
  using SmoothValue = Characters::SmoothValue;
  using SmoothFloat = Characters::SmoothFloat;
  using SmoothLayer = Characters::SmoothLayer;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_animator", &AnimationsController::_animator);
    f.Add("_movementValue", &AnimationsController::_movementValue).Add("_stairsValue", &AnimationsController::_stairsValue);
  }

  void SetMovementValue(float value) { _movementValue.SetAwaitValue(value); }
  void SetStairsValue(float value) { _stairsValue.SetAwaitValue(value); }
  const SmoothFloat& MovementValue() const { return _movementValue; }
  const SmoothFloat& StairsValue() const { return _stairsValue; }
  engine::Animator* Animator() const { return _animator.Get(); }

  // Adds a value to those updated each frame; a layer value gets its layer index resolved and
  // writes the layer's weight, a float value writes the parameter named by its key.
  void AddSmoothValue(SmoothFloat& value);
  void AddSmoothValue(SmoothLayer& value);

 protected:
  void Init() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> _animator;
  SmoothFloat _movementValue;
  SmoothFloat _stairsValue;
  engine::OrderedSet<SmoothValue*> _allSmoothDatas;
};

}  // namespace Game::Scripts::Runtime::Characters
