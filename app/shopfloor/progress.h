// The progress lines a run prints: one per second of game time, and one at the end.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace shopfloor {

// The names of the loaded scenes, comma separated ("none" when there is none).
std::string LoadedSceneNames();

class Progress {
 public:
  explicit Progress(std::ostream& out) : _out(out), _since(Clock::now()) {}
  // Called after each frame with the frame count and the game time so far.
  void AfterFrame(int frames, double seconds);

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& _out;
  Clock::time_point _since;
  int _framesAtLastLine = 0;
  long _lastSecond = 0;
};

}  // namespace shopfloor
