// Helpers for code that drives a runner's description by hand: handle is the caller's own
// handle variable, replaced in place by a new tween built from the runner.
#pragma once

#include "tweening/authoring/tween_runner.h"
#include "tweening/authoring/tween_sequence_runner.h"

namespace corvane::Tweening::Runtime {

struct TweeningExtentions {
  // Ends the caller's previous tween (completed when completePrevious, else stopped without
  // notification), then builds a new one, not pushed.
  template <class Runner, class Handle>
  static void ConstructTween(Runner& runnerBase, Handle& handle, bool completePrevious) {
    if (handle.IsAlive()) {
      if (completePrevious)
        handle.CompleteIfAlive();
      else
        handle.StopIfAlive(false);
    }
    handle = runnerBase.ConstructTween();
  }
  // The same, pushed on Update.
  template <class Runner, class Handle>
  static void ConstructTweenAndPush(Runner& runnerBase, Handle& handle, bool completePrevious) {
    ConstructTween(runnerBase, handle, completePrevious);
    handle.Push(UpdateType::Update);
  }
  // The same, pushed on Update and completed at once: the end state is applied (and the
  // completion raised) during the call.
  template <class Runner, class Handle>
  static void ConstructTweenAndComplete(Runner& runnerBase, Handle& handle, bool completePrevious) {
    ConstructTweenAndPush(runnerBase, handle, completePrevious);
    handle.CompleteIfAlive();
  }
};

}  // namespace corvane::Tweening::Runtime
