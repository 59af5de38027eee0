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

}  // namespace engine
