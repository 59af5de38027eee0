// Runs a callback once, later: on the next frame, after a number of frames, at the end of the
// frame or after scaled game time. Each wait runs as a routine on a host component: the shared
// persistent "delayed_calls" object, or one the caller supplies, so that the pending call dies
// with that host (destroyed or deactivated). No handle is returned: a pending call cannot be
// cancelled.
#pragma once

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/routine.h"

namespace corvane::Common::Runtime {

class DelayedCall {
 public:
  class Engine : public engine::Component {};

  static void WaitForFrame(engine::Action action);
  static void WaitForFrame(engine::Component* host, engine::Action action);
  static void WaitForFrames(int frames, engine::Action action);
  static void WaitForFrames(engine::Component* host, int frames, engine::Action action);
  static void WaitEndOfFrame(engine::Action action);
  static void WaitEndOfFrame(engine::Component* host, engine::Action action);
  static void WaitForSeconds(float seconds, engine::Action action);
  static void WaitForSeconds(engine::Component* host, float seconds, engine::Action action);
  // Waits for instruction once (a default Wait is one next-frame wait), then calls action.
  static void CustomInstruction(engine::Component* host, engine::Action action, engine::Wait instruction = {});

  // The shared host, created on first use.
  static Engine* SharedEngine();
};

}  // namespace corvane::Common::Runtime
