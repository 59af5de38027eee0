// A receiver that shows its content's state with tweens: opening plays the opened state's
// tween (and raises that runner's played notification, so authored calls such as a preview
// camera follow the opening); loading jumps to the final pose of the opened or closed state
// without animation. Optionally it switches an object on with the content (or, reversed, off
// once the opening tween has finished).
#pragma once

#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "game/common/openable_content.h"
#include "tweening/authoring/tween_runner.h"
#include "tweening/tween_handle.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class OpenableTweenFeedback : public engine::Component, public IOpenableContentReceiver {
 public:
  struct ChangeActiveData {
    bool isReversed = false;
    engine::Ref<engine::GameObject> Object;

    template <class T>
    static void DeclareFields(engine::FieldList<T>& f) {
      f.Add("isReversed", &ChangeActiveData::isReversed).Add("Object", &ChangeActiveData::Object);
    }
  };

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_openedState", &OpenableTweenFeedback::_openedState)
        .Add("_closedState", &OpenableTweenFeedback::_closedState)
        .Add("_changeActive", &OpenableTweenFeedback::_changeActive);
  }

  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent* openableContent) override;

  const corvane::Tweening::Runtime::TweenHandle& StateTween() const { return _changeStateTween; }
  // Authoring from code.
  void Setup(corvane::Tweening::Runtime::TweenRunner* openedState, corvane::Tweening::Runtime::TweenRunner* closedState,
             corvane::Common::Runtime::Optional<ChangeActiveData> changeActive) {
    _openedState = engine::Ref<corvane::Tweening::Runtime::TweenRunner>(openedState);
    _closedState = engine::Ref<corvane::Tweening::Runtime::TweenRunner>(closedState);
    _changeActive = std::move(changeActive);
  }

 private:
  engine::Ref<corvane::Tweening::Runtime::TweenRunner> _openedState;
  engine::Ref<corvane::Tweening::Runtime::TweenRunner> _closedState;
  corvane::Common::Runtime::Optional<ChangeActiveData> _changeActive;
  corvane::Tweening::Runtime::TweenHandle _changeStateTween;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
