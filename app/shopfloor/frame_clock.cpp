/*
 * Measures and paces frames from one time stamp, which NextDelta sets and WaitForFrameRate counts
 * from.
 */
#include "app/shopfloor/frame_clock.h"

#include <algorithm>
#include <thread>

namespace shopfloor {

float FrameClock::NextDelta() {
  auto now = Clock::now();
  float delta = _started ? std::chrono::duration<float>(now - _last).count() : FIRST_DELTA;
  _last = now;
  _started = true;
  // A stall of 2 s yields a single step of 1/3 s; the rest is dropped.
  return std::clamp(delta, 0.0f, MAX_DELTA);
}

void FrameClock::WaitForFrameRate(int fps) const {
  if (fps <= 0 || !_started) return;
  auto deadline = _last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  std::this_thread::sleep_until(deadline);
}

}  // namespace shopfloor
