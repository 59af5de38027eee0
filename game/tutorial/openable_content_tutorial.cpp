/*
 * Hooks a tutorial step to the opening of one piece of content and completes the step once,
 * whether the opening arrives through the event or as a direct call.
 */
#include "game/tutorial/openable_content_tutorial.h"

#include "engine/type_registration.h"

namespace Game::Scripts::Runtime::Tutorial {

ENGINE_REGISTER_TYPE(OpenableContentTutorial, "OpenableContentTutorial");

bool OpenableContentTutorial::IsCompletedSequence() const {
  auto* content = _openableContent.Get();
  return content && content->IsOpened();
}

void OpenableContentTutorial::OnContentLoaded(IOpenableContent* openableContent) {
  auto* content = dynamic_cast<Interactions::Openable::OpenableContent*>(openableContent);
  if (!content) return;
  _openableContent = engine::Ref<Interactions::Openable::OpenableContent>(content);
  // Open content needs no handler, since IsCompletedSequence reads its state directly, and content
  // already hooked keeps its one subscription when it is loaded again.
  if (content->IsOpened() || _subscribed.Get() == content) return;
  Unsubscribe();
  content->onOpen().Add<&OpenableContentTutorial::OnContentOpened>(this);
  _subscribed = _openableContent;
}

void OpenableContentTutorial::OnContentOpened() {
  Unsubscribe();
  if (_isCompleteRaised) return;
  // Raised before CompleteTutorial, so a listener that leads back here cannot complete the step
  // twice.
  _isCompleteRaised = true;
  CompleteTutorial();
}

void OpenableContentTutorial::Unsubscribe() {
  if (auto* content = _subscribed.Get()) content->onOpen().Remove<&OpenableContentTutorial::OnContentOpened>(this);
  _subscribed = {};
}

}  // namespace Game::Scripts::Runtime::Tutorial
