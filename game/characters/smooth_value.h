// Values that follow a target by critically damped smoothing, for animation parameters: a
// SmoothFloat writes into a float parameter of an animation controller, a SmoothLayer into
// a layer's weight. Each update moves the value toward its target over about the smoothing
// time (never past it) and raises onUpdate with the new value; a value at its target rests.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/fields.h"

namespace Game::Scripts::Runtime::Characters {

class SmoothValue {
 public:
  virtual ~SmoothValue() = default;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_smoothTime", &SmoothValue::_smoothTime).Add("_currentValue", &SmoothValue::_currentValue);
    f.Add("_awaitValue", &SmoothValue::_awaitValue);
  }

  float AwaitValue() const { return _awaitValue; }
  void SetAwaitValue(float value) { _awaitValue = value; }
  float Value() const { return _currentValue; }
  float SmoothTime() const { return _smoothTime; }
  void SetSmoothTime(float seconds) { _smoothTime = seconds; }

  // One step of deltaTime seconds toward the target.
  void Update(float deltaTime);

  float smoothVelocity = 0;
  engine::Event<float> onUpdate;

 private:
  float _smoothTime = 1;
  float _currentValue = 0;
  float _awaitValue = 0;
};

class SmoothFloat : public SmoothValue {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    SmoothValue::DeclareFields(f);
    f.Add("_key", &SmoothFloat::_key);
  }
  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }

 private:
  std::string _key;
};

class SmoothLayer : public SmoothValue {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    SmoothValue::DeclareFields(f);
    f.Add("Layer", &SmoothLayer::Layer);
  }
  std::string Layer;
  int LayerIndex = -1;  // resolved from Layer when the controller initialises
};

// Critically damped smoothing of current toward target (no speed limit), keeping velocity
// between calls; the result never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace Game::Scripts::Runtime::Characters
