/*
 * Shows the guidance for a tutorial step and announces its start and completion. StartSequence
 * takes an arrow from the world canvas and StopSequence gives it back. CompleteTutorial only
 * raises events, so the arrow stays until the step is stopped.
 */
#include "game/tutorial/sequenced_tutorial_object.h"

#include "core/delayed_calls/delayed_call.h"
#include "game/common/text_widget.h"
#include "game/common/world_canvas.h"

namespace Game::Scripts::Runtime::Tutorial {

using corvane::Common::Runtime::DelayedCall;

void SequencedTutorialObject::StartSequence(std::int32_t step, bool) {
  HideArrow();
  UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current();
  engine::Template* arrow = _tutorialUiTemplate.Get();
  if (canvas && arrow) {
    _activeTutorialUi = engine::Ref<engine::GameObject>(canvas->GetAndLink(arrow->Prototype(), &GetTransform()));
    if (engine::GameObject* shown = _activeTutorialUi.Get())
      if (auto* widget = shown->GetComponent<UI::ITextWidget>()) widget->SetWidgetText(_tutorialText);
  }
  if (_tutorialCamera) {
    // The callback copies the reference, not the pointer, so a camera setter destroyed before the
    // frame ends is passed over.
    engine::Ref<CameraSwitching::TutorialCameraSetter> camera = _tutorialCamera.value;
    DelayedCall::WaitEndOfFrame(this, [camera] {
      if (auto* c = camera.Get()) c->Select();
    });
  }
  _tutorialInterface.TutorialStart.Invoke(step);
}

void SequencedTutorialObject::StopSequence() { HideArrow(); }

void SequencedTutorialObject::HideArrow() {
  engine::GameObject* shown = _activeTutorialUi.Get();
  // Forgotten at once, so a second call cannot return the same arrow twice.
  _activeTutorialUi = {};
  if (!shown) return;
  if (UI::IWorldCanvas* canvas = UI::IWorldCanvas::Current()) canvas->ReturnToPool(shown);
}

void SequencedTutorialObject::CompleteTutorial() {
  // Announced first, because the second event can start the next step, whose start would otherwise
  // be announced before this completion.
  _tutorialInterface.TutorialComplete.Invoke();
  _onCompletedSequence.Invoke();
}

}  // namespace Game::Scripts::Runtime::Tutorial
