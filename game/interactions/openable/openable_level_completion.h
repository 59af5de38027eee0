// The store's last purchase: when its content opens, the level is completed through the level
// workflow and, _delay seconds later (the opening's preview plays meanwhile), the world graph's
// next level is loaded when there is one. A content loaded as opened does nothing: the workflow
// has recorded the completion already.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "game/common/openable_content.h"

namespace Game::Scripts::Runtime::Interactions::Openable {

class OpenableLevelCompletion : public engine::Component, public IOpenableContentReceiver {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_delay", &OpenableLevelCompletion::_delay);
  }

  // Logs an error when no level workflow runs.
  void OnContentOpened() override;
  void OnContentLoaded(IOpenableContent*) override {}

 private:
  float _delay = 1.5f;
};

}  // namespace Game::Scripts::Runtime::Interactions::Openable
