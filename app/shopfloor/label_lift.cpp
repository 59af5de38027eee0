/*
 * Matches this call's keys against the entries kept from the last one, steps each towards its
 * target, and drops entries whose key did not appear.
 */
#include "app/shopfloor/label_lift.h"

#include <algorithm>
#include <cmath>

namespace shopfloor {

void LabelLifts::Ease(std::span<const void* const> keys, std::span<const float> targets, float deltaTime,
                      std::vector<float>& shown) {
  shown.assign(targets.begin(), targets.end());
  for (Lift& l : _lifts) l.seen = false;
  const float dt = std::max(deltaTime, 0.0f);
  for (std::size_t i = 0; i < keys.size() && i < targets.size(); ++i) {
    auto last = std::find_if(_lifts.begin(), _lifts.end(), [&](const Lift& l) { return l.key == keys[i]; });
    if (last == _lifts.end()) {
      _lifts.push_back({keys[i], shown[i], true});
      continue;
    }
    float left = targets[i] - last->shown;
    // With the default easing, 30 units left gives 30 / 0.08 = 375 units per second, or 6 units in
    // 0.016 s. The min() below prevents overshooting the target.
    float speed = std::clamp(std::abs(left) / _easing.timeConstant, _easing.minSpeed, _easing.maxSpeed);
    shown[i] = last->shown + std::copysign(std::min(std::abs(left), speed * dt), left);
    *last = {keys[i], shown[i], true};
  }
  std::erase_if(_lifts, [](const Lift& l) { return !l.seen; });
}

}  // namespace shopfloor
