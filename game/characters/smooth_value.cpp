/*
 * Moves values toward a target with a critically damped spring, keeping the velocity in the
 * caller's variable so that successive steps join smoothly.
 */
#include "game/characters/smooth_value.h"

#include <algorithm>

#include "engine/math.h"

namespace Game::Scripts::Runtime::Characters {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps the division below from hitting zero when smoothTime is 0 or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A close approximation of exp(-x) for the decay of one step.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Catches overshoot: from 0 toward 1, an output of 1.02 becomes 1 and the velocity is dropped.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

void SmoothValue::Update(float deltaTime) {
  if (engine::Mathf::Approximately(_currentValue, _awaitValue)) return;
  _currentValue = SmoothDamp(_currentValue, _awaitValue, smoothVelocity, _smoothTime, deltaTime);
  onUpdate.Invoke(_currentValue);
}

}  // namespace Game::Scripts::Runtime::Characters
