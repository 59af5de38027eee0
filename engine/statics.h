// Process-wide state lives in statics across the code base (settings singletons, shared
// hosts, engines). Each registers how to reset itself, so a test driver can start from a
// clean slate and a game run can tear down in one place.
#pragma once

#include <functional>

namespace engine {

class Statics {
 public:
  static void OnReset(std::function<void()> reset);
  // Runs every registered reset, newest first.
  static void ResetAll();
};

// One process-wide value of T, put back to T{} by every reset. T is usually a struct local to
// the file that owns the state, so each file gets its own.
template <class T>
T& StaticState() {
  static T state;
  static const bool registered = (Statics::OnReset([] { state = T{}; }), true);
  (void)registered;
  return state;
}

}  // namespace engine
