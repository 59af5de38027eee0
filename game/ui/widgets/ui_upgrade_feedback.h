// The upgrade pop-up: shows its text, jumps to the start state of its tweens, plays the
// showing tween and, when that completes, goes back to the world canvas.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/ui/text.h"
#include "game/common/upgrade_feedback.h"
#include "tweening/authoring/tween_runner_base.h"

namespace Game::Scripts::Runtime::UI {

class UiUpgradeFeedback : public engine::Component, public IUpgradeFeedback {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_text", &UiUpgradeFeedback::_text)
        .Add("_startStateTween", &UiUpgradeFeedback::_startStateTween)
        .Add("_showingTween", &UiUpgradeFeedback::_showingTween);
  }

  void Setup(engine::ui::Text* text, corvane::Tweening::Runtime::TweenRunnerBase* startStateTween,
             corvane::Tweening::Runtime::TweenRunnerBase* showingTween) {
    _text = engine::Ref<engine::ui::Text>(text);
    _startStateTween = engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase>(startStateTween);
    _showingTween = engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase>(showingTween);
  }
  void Show(const std::string& text) override;
  engine::ui::Text* TextField() const { return _text.Get(); }

 private:
  void OnShown();

  engine::Ref<engine::ui::Text> _text;
  engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase> _startStateTween;
  engine::Ref<corvane::Tweening::Runtime::TweenRunnerBase> _showingTween;
};

}  // namespace Game::Scripts::Runtime::UI
