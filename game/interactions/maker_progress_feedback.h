// A working source's progress bar: while a cycle runs the bar is shown and its fill grows along
// x from nothing to full over the cycle time of the source on the same object (an ItemsMaker's
// making time or a RestorableItems' regrow time); between cycles the bar is hidden.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "game/interactions/item_maker_feedback.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::Interactions {

class MakerProgressFeedback : public engine::Component, public IItemMakerFeedback {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_bar", &MakerProgressFeedback::_bar).Add("_fill", &MakerProgressFeedback::_fill);
  }

  void StartFeedback() override;
  void StopFeedback() override;
  // The cycle time of the source beside it; 0 without one.
  float CycleDuration() const;

 protected:
  void Start() override;
  void OnDestroy() override { _fillTween.StopIfAlive(false); }

 private:
  void SetFill(float amount);

  engine::Ref<engine::GameObject> _bar;
  engine::Ref<engine::GameObject> _fill;
  corvane::Tweening::Runtime::TweenHandle _fillTween;
  bool _isWorking = false;
};

}  // namespace Game::Scripts::Runtime::Interactions
