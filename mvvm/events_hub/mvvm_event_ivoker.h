// The game's event invoker: raises every listed data model event when an authored callback (a
// button, an animation, a visual script) calls Invoke(). Authored callbacks reach it as
// "MVVMEventIvoker.Invoke".
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "mvvm/handles/event.h"

namespace Game::Scripts::Runtime {

class MVVMEventIvoker : public engine::Component {
 public:
  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("events", &MVVMEventIvoker::_events);
  }

  std::vector<corvane::MVVM::Runtime::Event<>>& Events() { return _events; }
  void Invoke();

 private:
  std::vector<corvane::MVVM::Runtime::Event<>> _events;
};

}  // namespace Game::Scripts::Runtime
