// A receiver that raises a data model event when its content opens (not when it loads).
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "game/common/openable_content.h"
#include "mvvm/handles/event.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class OpenableEventFeedback : public engine::Component, public IOpenableContentReceiver {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_event", &OpenableEventFeedback::_event);
  }

  void OnContentOpened() override { _event.Invoke(); }
  void OnContentLoaded(IOpenableContent*) override {}

 private:
  corvane::MVVM::Runtime::Event<> _event;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
