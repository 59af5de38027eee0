/*
 * Turns each wait into a coroutine that runs on a host component. Calls without a host pass in the
 * shared one; the host versions build either a single wait instruction or a frame counter, and
 * both routes end in Run, which checks the host and starts the routine. The shared host is kept in
 * engine static state and made when first asked for.
 */
#include "core/delayed_calls/delayed_call.h"

#include "engine/game_object.h"
#include "engine/statics.h"
#include "engine/type_registration.h"

namespace corvane::Common::Runtime {
namespace {
struct Host {
  engine::Ref<DelayedCall::Engine> engine;
};
engine::Ref<DelayedCall::Engine>& TheEngine() { return engine::StaticState<Host>().engine; }

// Both parameters are taken by value so that they live in the coroutine's own frame; references
// could dangle once the caller has returned.
engine::Routine WaitThenCall(engine::Action action, engine::Wait instruction) {
  co_await std::move(instruction);
  action();
}

engine::Routine CountFramesThenCall(int frames, engine::Action action) {
  // The count is tested before the wait, so zero or a negative number calls action without
  // yielding. With frames = 2 the routine yields twice and calls action on the third pass.
  for (int counter = 0;; ++counter) {
    if (counter >= frames) {
      action();
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
}

void Run(engine::Component* host, engine::Routine routine) {
  // Checked before the routine starts, so a missing host fails in the caller and not at some later
  // frame.
  if (engine::IsMissing(host)) throw engine::ArgumentException("DelayedCall needs a host component.");
  host->StartRoutine(std::move(routine));
}
}  // namespace

ENGINE_REGISTER_TYPE(DelayedCall::Engine, "DelayedCall.Engine");

DelayedCall::Engine* DelayedCall::SharedEngine() {
  if (!TheEngine()) {
    engine::GameObject* obj = engine::GameObject::Create("delayed_calls");
    engine::GameObject::DontDestroyOnLoad(obj);
    TheEngine() = engine::Ref<Engine>(obj->AddComponent<Engine>());
  }
  return TheEngine().Get();
}

void DelayedCall::CustomInstruction(engine::Component* host, engine::Action action, engine::Wait instruction) {
  Run(host, WaitThenCall(std::move(action), std::move(instruction)));
}

void DelayedCall::WaitForFrame(engine::Action action) { WaitForFrame(SharedEngine(), std::move(action)); }
void DelayedCall::WaitForFrame(engine::Component* host, engine::Action action) {
  CustomInstruction(host, std::move(action), engine::Wait::NextFrame());
}

void DelayedCall::WaitForFrames(int frames, engine::Action action) {
  WaitForFrames(SharedEngine(), frames, std::move(action));
}
void DelayedCall::WaitForFrames(engine::Component* host, int frames, engine::Action action) {
  Run(host, CountFramesThenCall(frames, std::move(action)));
}

void DelayedCall::WaitEndOfFrame(engine::Action action) { WaitEndOfFrame(SharedEngine(), std::move(action)); }
void DelayedCall::WaitEndOfFrame(engine::Component* host, engine::Action action) {
  CustomInstruction(host, std::move(action), engine::Wait::EndOfFrame());
}

void DelayedCall::WaitForSeconds(float seconds, engine::Action action) {
  WaitForSeconds(SharedEngine(), seconds, std::move(action));
}
void DelayedCall::WaitForSeconds(engine::Component* host, float seconds, engine::Action action) {
  CustomInstruction(host, std::move(action), engine::Wait::Seconds(seconds));
}

}  // namespace corvane::Common::Runtime
