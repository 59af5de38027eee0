// Holds a headless run of fixed game steps to the wall clock, for runs without a bound: each
// Wait returns once the wall clock has caught up with the game time stepped so far, so game
// time neither drifts nor races ahead. A run that falls behind by more than MAX_LAG (a stalled
// machine) lets the backlog go instead of hurrying to make it up.
#pragma once

#include <chrono>

namespace shopfloor {

class RealTimePacer {
 public:
  static constexpr double MAX_LAG = 0.25;

  // Waits before a step of the given seconds of game time.
  void Wait(double step);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point _due{};
  bool _started = false;
};

}  // namespace shopfloor
