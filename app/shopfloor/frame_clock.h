// Wall-clock frame deltas for the windowed run, clamped so that a stall (a breakpoint, a
// dragged window) does not become one huge game step, and the wait that holds a target
// frame rate.
#pragma once

#include <chrono>

namespace shopfloor {

class FrameClock {
 public:
  static constexpr float MAX_DELTA = 1.0f / 3.0f;
  static constexpr float FIRST_DELTA = 1.0f / 60.0f;

  // Seconds since the previous call (FIRST_DELTA the first time), at most MAX_DELTA.
  float NextDelta();
  // Sleeps until 1/fps seconds after the previous NextDelta; no wait when fps <= 0.
  void WaitForFrameRate(int fps) const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point _last{};
  bool _started = false;
};

}  // namespace shopfloor
