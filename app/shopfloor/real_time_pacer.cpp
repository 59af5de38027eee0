/*
 * Sleeps until a due time that moves on by each step, so an oversleep shortens the next wait.
 */
#include "app/shopfloor/real_time_pacer.h"

#include <thread>

namespace shopfloor {

void RealTimePacer::Wait(double step) {
  auto now = Clock::now();
  if (!_started) {
    _due = now;
    _started = true;
  }
  _due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
  if (now - _due > std::chrono::duration<double>(MAX_LAG)) {
    // A new due time drops the backlog.
    _due = now;
    return;
  }
  std::this_thread::sleep_until(_due);
}

}  // namespace shopfloor
