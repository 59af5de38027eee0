// Eases the lifts of world-space widgets (label_spread.h) toward where the spread puts them, so
// that a label moves up or down over a short time instead of jumping when the objects under
// it pass each other and the spread gives another one the lift. Each widget keeps its shown
// lift from frame to frame by its key; a widget seen for the first time shows its lift at once,
// and one not seen in a frame is forgotten. The approach is proportional to the distance left
// (time constant timeConstant), at least minSpeed so that it arrives, and at most maxSpeed.
// The front-end eases the spread's sideways slides with a second one the same way.
#pragma once

#include <span>
#include <vector>

namespace shopfloor {

struct LiftEasing {
  float timeConstant = 0.08f;  // seconds
  float minSpeed = 60.0f;      // units per second
  float maxSpeed = 600.0f;     // units per second
};

class LabelLifts {
 public:
  explicit LabelLifts(LiftEasing easing = {}) : _easing(easing) {}

  // keys[i] names the widget whose lift the spread sets to targets[i]; shown[i] receives the
  // lift to draw it with, deltaTime seconds after the previous call. Reuses the capacity of
  // shown and of its own list, so a steady set of widgets allocates nothing.
  void Ease(std::span<const void* const> keys, std::span<const float> targets, float deltaTime,
            std::vector<float>& shown);

  const LiftEasing& Easing() const { return _easing; }

 private:
  struct Lift {
    const void* key = nullptr;
    float shown = 0;
    bool seen = false;  // in the current call
  };
  LiftEasing _easing;
  std::vector<Lift> _lifts;
};

}  // namespace shopfloor
