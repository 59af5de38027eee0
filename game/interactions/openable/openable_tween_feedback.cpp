/*
 * Opening leaves its tween running under the update loop, while loading constructs the matching
 * state's tween and completes it on the spot. Both go through _changeStateTween and finish
 * whatever it still holds before replacing it. A reversed object waits for that tween on opening,
 * but is set directly on loading.
 */
#include "game/interactions/openable/openable_tween_feedback.h"

#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

using corvane::Tweening::Runtime::TweenHandle;
using corvane::Tweening::Runtime::UpdateType;

ENGINE_REGISTER_TYPE(OpenableTweenFeedback, "OpenableTweenFeedback");

void OpenableTweenFeedback::OnContentOpened() {
  _changeStateTween.CompleteIfAlive();
  _changeStateTween = TweenHandle();
  if (auto* runner = _openedState.Get()) {
    _changeStateTween = runner->ConstructTween();
    _changeStateTween.Push(UpdateType::Update);
    if (auto* tween = _changeStateTween.Value()) runner->TweenPlayed().Invoke(*tween);
  }
  if (!_changeActive) return;
  engine::Ref<engine::GameObject> object = _changeActive.value.Object;
  if (!_changeActive.value.isReversed) {
    if (auto* o = object.Get()) o->SetActive(true);
  } else if (_changeStateTween.IsAlive()) {
    // The lambda holds its own reference to the object and checks it again, since the object may
    // be gone when the tween ends.
    _changeStateTween.AddOnComplete([object] {
      if (auto* o = object.Get()) o->SetActive(false);
    });
  } else if (auto* o = object.Get()) {
    o->SetActive(false);
  }
}

void OpenableTweenFeedback::OnContentLoaded(IOpenableContent* openableContent) {
  const bool opened = openableContent && openableContent->IsOpened();
  // Opened with isReversed set gives inactive, closed with it set gives active; null content
  // counts as closed.
  if (_changeActive)
    if (auto* o = _changeActive.value.Object.Get()) o->SetActive(opened != _changeActive.value.isReversed);
  _changeStateTween.CompleteIfAlive();
  _changeStateTween = TweenHandle();
  if (auto* runner = (opened ? _openedState : _closedState).Get()) {
    _changeStateTween = runner->ConstructTween();
    _changeStateTween.CompleteIfAlive();
  }
}

}  // namespace Game::Scripts::Runtime::Interactions::Openable
