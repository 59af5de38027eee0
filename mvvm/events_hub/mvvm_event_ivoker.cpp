/*
 * Passes the component's list to the shared InvokeEvents, so an empty handle is logged and skipped
 * while the remaining events are still raised in order.
 */
#include "mvvm/events_hub/mvvm_event_ivoker.h"

#include "engine/authored_event.h"
#include "engine/type_registration.h"
#include "mvvm/events_hub/events_hub.h"

namespace Game::Scripts::Runtime {

void MVVMEventIvoker::Invoke() { corvane::MVVM::Runtime::InvokeEvents(_events, *this); }

ENGINE_REGISTER_TYPE(MVVMEventIvoker, "MVVMEventIvoker");

namespace {
const bool registered = [] {
  // The lambda adapts Invoke to the callback signature and ignores the JSON argument.
  engine::AuthoredEvent::RegisterMethod<MVVMEventIvoker>("MVVMEventIvoker.Invoke",
                                                         [](MVVMEventIvoker& i, const engine::Json&) { i.Invoke(); });
  return true;
}();
}  // namespace

}  // namespace Game::Scripts::Runtime
