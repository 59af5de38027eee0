/*
 * Moves the hands' IK objects onto their linked objects each frame and, separately, fades the hand
 * rig's weight with a tween. Setting targets does not change the weight, and fading does not touch
 * the targets.
 */
#include "game/characters/ik_helper.h"

#include "engine/transform.h"
#include "engine/type_registration.h"
#include "tweening/easing/easing.h"
#include "tweening/tween.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(IKHelper, "IKHelper");

using corvane::Tweening::Runtime::Easing;
using corvane::Tweening::Runtime::Tween;
using corvane::Tweening::Runtime::UpdateType;

void IKHelper::SetHandsTargets(engine::GameObject* leftTarget, engine::GameObject* rightTarget) {
  _leftHandLink.linkedObject = leftTarget;
  _rightHandLink.linkedObject = rightTarget;
}

void IKHelper::SetActiveHandsRig(bool isActive) {
  _handsRigTween.StopIfAlive(false);
  engine::HandRig* rig = _handsRig.Get();
  if (!rig) return;
  // Fading starts from the weight the rig has now, so reversing a fade midway causes no jump: from
  // 0.4 towards 1, an eased progress of 0.5 gives 0.7.
  float from = rig->Weight();
  float to = isActive ? 1.0f : 0.0f;
  engine::Ref<engine::HandRig> target(rig);
  _handsRigTween = Tween::Create(FADE_SECONDS);
  _handsRigTween.SetEase(&Easing::Sinusoidal::InOut).AddOnUpdate([target, from, to](float p) {
    if (engine::HandRig* r = target.Get()) r->SetWeight(from + (to - from) * engine::Mathf::Clamp01(p));
  });
  _handsRigTween.Push(UpdateType::Update);
}

void IKHelper::Follow(const TargetLink& link) {
  engine::GameObject* ik = link.ikObject.Get();
  engine::GameObject* linked = link.linkedObject.Get();
  // With either object missing, the IK object simply keeps its last pose.
  if (!ik || !linked) return;
  const engine::Transform& from = linked->GetTransform();
  ik->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
}

void IKHelper::Update() {
  Follow(_leftHandLink);
  Follow(_rightHandLink);
}

void IKHelper::OnDisable() { _handsRigTween.StopIfAlive(false); }

}  // namespace Game::Scripts::Runtime::Characters
