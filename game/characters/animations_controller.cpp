/*
 * Links smoothed values to the animator: registering a value adds an onUpdate callback that writes
 * it, and Update advances the registered values each frame. Init finds the animator before
 * registering, as a layer's index is resolved at registration.
 */
#include "game/characters/animations_controller.h"

#include "engine/time.h"
#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(AnimationsController, "AnimationsController");

void AnimationsController::Init() {
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetGameObject()->GetComponentInChildren<engine::Animator>());
  AddSmoothValue(_movementValue);
  AddSmoothValue(_stairsValue);
}

void AnimationsController::AddSmoothValue(SmoothFloat& value) {
  // A value already in the set gets no second callback. The set keeps its address, so the value
  // must stay in place while registered.
  if (!_allSmoothDatas.Add(&value)) return;
  int hash = engine::Animator::StringToHash(value.Key());
  value.onUpdate.Add([this, hash](float v) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(hash, v);
  });
}

void AnimationsController::AddSmoothValue(SmoothLayer& value) {
  if (!_allSmoothDatas.Add(&value)) return;
  engine::Animator* animator = _animator.Get();
  // Without an animator the index stays -1.
  value.LayerIndex = animator ? animator->GetLayerIndex(value.Layer) : -1;
  int layer = value.LayerIndex;
  value.onUpdate.Add([this, layer](float v) {
    if (engine::Animator* a = _animator.Get()) a->SetLayerWeight(layer, v);
  });
}

void AnimationsController::Update() {
  float dt = engine::Time::DeltaTime();
  for (SmoothValue* value : _allSmoothDatas) value->Update(dt);
}

}  // namespace Game::Scripts::Runtime::Characters
