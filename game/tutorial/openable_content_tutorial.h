// A tutorial step that waits for a purchase: it is done once its content is opened (so a
// content restored as bought skips it). It is a receiver of that content, so it learns the
// content's state at the level's restoring pass and hears the opening.
#pragma once

#include "game/common/openable_content.h"
#include "game/interactions/openable/openable_content.h"
#include "game/tutorial/sequenced_tutorial_object.h"

namespace Game::Scripts::Runtime::Tutorial {

class OpenableContentTutorial : public SequencedTutorialObject, public IOpenableContentReceiver {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    SequencedTutorialObject::DeclareFields(f);
    f.Add("_openableContent", &OpenableContentTutorial::_openableContent);
  }

  bool IsCompletedSequence() const override;
  // Remembers the content; while it is closed, its opening completes the step.
  void OnContentLoaded(IOpenableContent* openableContent) override;
  // Completes the step (once, however the opening is heard).
  void OnContentOpened() override;

  void Setup(Interactions::Openable::OpenableContent* content) {
    _openableContent = engine::Ref<Interactions::Openable::OpenableContent>(content);
  }

 protected:
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Unsubscribe();

  engine::Ref<Interactions::Openable::OpenableContent> _openableContent;
  engine::Ref<Interactions::Openable::OpenableContent> _subscribed;
  bool _isCompleteRaised = false;
};

}  // namespace Game::Scripts::Runtime::Tutorial
