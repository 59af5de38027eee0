// The scripted finger of --drag: pressed at the start point once PRESS_SECONDS of game time have
// passed (the level has loaded by then), slid to the end point over SLIDE_SECONDS, held there,
// and let go after the given seconds from the press (held to the end without them). Written into the engine's input before each frame, as the window's
// mouse would be; positions are window units from the top-left.
#pragma once

#include <array>
#include <optional>

namespace shopfloor {

class PointerScript {
 public:
  static constexpr double PRESS_SECONDS = 0.5;
  static constexpr double SLIDE_SECONDS = 0.25;

  explicit PointerScript(const std::optional<std::array<double, 5>>& drag) : _drag(drag) {}
  // Before the frame that starts at game time seconds; pixelHeight and pixelScale as for the
  // window's input mapping.
  void BeforeFrame(double seconds, int pixelHeight, float pixelScale);

 private:
  std::optional<std::array<double, 5>> _drag;
  bool _pressed = false;
  bool _released = false;
};

}  // namespace shopfloor
