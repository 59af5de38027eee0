// The autopilot's run checks the economy invariants (game/common/economy_invariants.h) every
// CHECK_SECONDS of game time, from the snapshot taken when the watch starts after start-up.
#pragma once

#include <string>

#include "game/common/economy_invariants.h"

namespace shopfloor {

class InvariantWatch {
 public:
  static constexpr double CHECK_SECONDS = 60.0;

  InvariantWatch();

  // Called after each frame with the (unscaled) game time so far. Empty while every invariant
  // holds, else the broken ones, one line each.
  [[nodiscard]] std::string AfterFrame(double seconds);

 private:
  Game::Scripts::Runtime::EconomyInvariants _invariants;
  double _nextCheck = CHECK_SECONDS;
};

}  // namespace shopfloor
