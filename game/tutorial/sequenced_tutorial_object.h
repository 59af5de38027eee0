// A tutorial step: while it runs, an arrow with a short text hovers over the object the player
// should use next, the view optionally swings to a tutorial camera for a moment, and the
// step's start (with its number) and completion are announced on the tutorial data model,
// which analytics listen to. Derived steps decide when they are done.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/optional.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/template.h"
#include "game/camera/tutorial_camera_setter.h"
#include "game/common/model_interfaces.h"
#include "game/common/sequence_object.h"

namespace Game::Scripts::Runtime::Tutorial {

class SequencedTutorialObject : public engine::Component, public Sequencer::ISequenceObject {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_tutorialInterface", &SequencedTutorialObject::_tutorialInterface)
        .Add("_tutorialUiTemplate", &SequencedTutorialObject::_tutorialUiTemplate)
        .Add("_tutorialText", &SequencedTutorialObject::_tutorialText)
        .Add("_tutorialCamera", &SequencedTutorialObject::_tutorialCamera);
  }

  engine::Event<>& onCompletedSequence() override { return _onCompletedSequence; }
  // Shows the arrow over this object, selects the tutorial camera at the end of the frame and
  // announces the step.
  void StartSequence(std::int32_t step, bool isInitPick) override;
  void StopSequence() override;
  void CompleteTutorial();

  engine::GameObject* ActiveTutorialUi() const { return _activeTutorialUi.Get(); }
  const std::string& TutorialText() const { return _tutorialText; }

  // Authoring from code.
  void SetupTutorial(corvane::MVVM::Runtime::TutorialInterface tutorialInterface, engine::Template* arrow,
                     std::string text, CameraSwitching::TutorialCameraSetter* camera = nullptr) {
    _tutorialInterface = std::move(tutorialInterface);
    _tutorialUiTemplate = engine::Ref<engine::Template>(arrow);
    _tutorialText = std::move(text);
    _tutorialCamera = {};
    if (camera) _tutorialCamera = corvane::Common::Runtime::Optional<engine::Ref<CameraSwitching::TutorialCameraSetter>>(
                    engine::Ref<CameraSwitching::TutorialCameraSetter>(camera));
  }

 private:
  void HideArrow();

  corvane::MVVM::Runtime::TutorialInterface _tutorialInterface;
  engine::Ref<engine::Template> _tutorialUiTemplate;
  std::string _tutorialText;
  corvane::Common::Runtime::Optional<engine::Ref<CameraSwitching::TutorialCameraSetter>> _tutorialCamera;
  engine::Ref<engine::GameObject> _activeTutorialUi;
  engine::Event<> _onCompletedSequence;
};

}  // namespace Game::Scripts::Runtime::Tutorial
