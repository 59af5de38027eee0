// A working source's look as an authored tween: start runs it (a press shaking, a progress bar
// filling over the cycle), stop stops it and resets what it moved.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "game/interactions/item_maker_feedback.h"
#include "tweening/authoring/tween_runner_base.h"

namespace Game::Scripts::Runtime::Interactions {

class MakerTweenFeedback : public engine::Component, public IItemMakerFeedback {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_workingState", &MakerTweenFeedback::_workingState);
  }

  void StartFeedback() override;
  void StopFeedback() override;
  void Setup(corvane::Tweening::Runtime::TweenRunnerBase* workingState) {
    _workingState = engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase>(workingState);
  }

 private:
  engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase> _workingState;
};

}  // namespace Game::Scripts::Runtime::Interactions
