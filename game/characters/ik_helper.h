// The hands of a character: each hand's rig target follows a linked object (a cart's handle,
// a carried box) every frame, and the hand rig's weight fades in and out over 0.3 s
// (sinusoidal in-out, scaled time) so hands reach for what is held and let go smoothly.
#pragma once

#include "engine/animation/hand_rig.h"
#include "engine/game_object.h"
#include "game/common/character.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::Characters {

struct TargetLink {
  engine::Ref<engine::GameObject> ikObject;      // the rig's target
  engine::Ref<engine::GameObject> linkedObject;  // what it follows; none: it stays where it is

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("ikObject", &TargetLink::ikObject).Add("linkedObject", &TargetLink::linkedObject);
  }
};

class IKHelper : public CharacterModule {
 public:
  static constexpr float FADE_SECONDS = 0.3f;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_handsRig", &IKHelper::_handsRig);
    f.Add("_leftHandLink", &IKHelper::_leftHandLink).Add("_rightHandLink", &IKHelper::_rightHandLink);
  }

  void SetHandsTargets(engine::GameObject* leftTarget, engine::GameObject* rightTarget);
  // Fades the rig weight from where it is to 1 (active) or 0; a fade under way is replaced.
  void SetActiveHandsRig(bool isActive);
  engine::HandRig* HandsRig() const { return _handsRig.Get(); }

 protected:
  void Init() override {}
  void Update() override;
  void OnDisable() override;

 private:
  static void Follow(const TargetLink& link);

  engine::Ref<engine::HandRig> _handsRig;
  TargetLink _leftHandLink;
  TargetLink _rightHandLink;
  corvane::Tweening::Runtime::TweenHandle _handsRigTween;
};

}  // namespace Game::Scripts::Runtime::Characters
