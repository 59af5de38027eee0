// A piece of work that completes over frames (scene loads and unloads). Routines can wait for
// one; Completed fires once, when it is done.
#pragma once

#include <functional>
#include <memory>

#include "engine/event.h"

namespace engine {

class AsyncOperation {
 public:
  explicit AsyncOperation(std::function<bool(AsyncOperation&)> step) : _step(std::move(step)) {}

  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }
  void SetProgress(float p) { _progress = p; }
  // Calls action when done: at once when already done.
  void OnCompleted(Delegate<void(AsyncOperation*)> action) {
    if (_done)
      action(this);
    else
      Completed.Add(std::move(action));
  }
  Event<AsyncOperation*> Completed;

  // Advances the work by one frame; returns true when it finished now.
  bool Advance() {
    if (_done) return false;
    if (!_step(*this)) return false;
    _done = true;
    _progress = 1.0f;
    Completed.Invoke(this);
    return true;
  }

 private:
  std::function<bool(AsyncOperation&)> _step;
  float _progress = 0;
  bool _done = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
