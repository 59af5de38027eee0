// Goals of the modules in several forms: a fixed vector, a function evaluated on every update,
// the live position or rotation of another object, a colour or a gradient. Plain values:
// copying one allocates nothing (the live forms hold a reference to the object, not a bound
// function).
#pragma once

#include <cstdint>

#include "engine/delegate.h"
#include "engine/exceptions.h"
#include "engine/game_object.h"
#include "engine/gradient.h"
#include "engine/math.h"

namespace corvane::Tweening::Runtime {

using PositionGetter = engine::Delegate<engine::Vector3()>;
using RotationGetter = engine::Delegate<engine::Vector3()>;  // Euler degrees

namespace detail {
enum class LiveValue : std::uint8_t { None, WorldPosition, LocalPosition, WorldEuler, LocalEuler };

// A vector from a fixed value, a getter, or an object's live world or local position or Euler
// angles.
class VectorSource {
 public:
  VectorSource() = default;
  explicit VectorSource(engine::Vector3 staticValue) : _staticValue(staticValue) {}
  explicit VectorSource(engine::Delegate<engine::Vector3()> getter) {
    if (!getter) throw engine::NullReferenceException("Dynamic value getter can't be null");
    _dynamicValueGetter = std::move(getter);
    _isDynamic = true;
  }
  VectorSource(engine::GameObject* source, LiveValue live) : _source(source), _live(live), _isDynamic(true) {}

  bool IsDynamic() const { return _isDynamic; }
  engine::Vector3 Get() const {
    if (!_isDynamic) return _staticValue;
    if (_live == LiveValue::None) return _dynamicValueGetter();
    const engine::Transform& t = _source->GetTransform();
    switch (_live) {
      case LiveValue::WorldPosition: return t.Position();
      case LiveValue::LocalPosition: return t.LocalPosition();
      case LiveValue::WorldEuler: return t.EulerAngles();
      default: return t.LocalEulerAngles();
    }
  }

 private:
  engine::Vector3 _staticValue;
  engine::Delegate<engine::Vector3()> _dynamicValueGetter;
  engine::Ref<engine::GameObject> _source;
  LiveValue _live = LiveValue::None;
  bool _isDynamic = false;
};
}  // namespace detail

class PositionAggregator {
 public:
  PositionAggregator() = default;
  PositionAggregator(engine::Vector3 staticValue) : _v(staticValue) {}
  // Throws "Dynamic value getter can't be null" for an empty getter.
  PositionAggregator(PositionGetter dynamicValueGetter) : _v(std::move(dynamicValueGetter)) {}
  // The object's live world position.
  PositionAggregator(engine::GameObject* transform) : _v(transform, detail::LiveValue::WorldPosition) {}
  static PositionAggregator FromTransform(engine::GameObject* transform) { return PositionAggregator(transform); }
  static PositionAggregator FromTransformLocal(engine::GameObject* transform) {
    return PositionAggregator(detail::VectorSource(transform, detail::LiveValue::LocalPosition));
  }

  engine::Vector3 Value() const { return _v.Get(); }
  operator engine::Vector3() const { return Value(); }
  bool IsDynamic() const { return _v.IsDynamic(); }

 private:
  explicit PositionAggregator(detail::VectorSource v) : _v(std::move(v)) {}
  detail::VectorSource _v;
};

class RotationAggregator {
 public:
  RotationAggregator() = default;
  // Euler degrees.
  RotationAggregator(engine::Vector3 staticValue) : _v(staticValue) {}
  // Its Euler angles, each within 0..360.
  RotationAggregator(const engine::Quaternion& rotation) : _v(rotation.EulerAngles()) {}
  // Throws "Dynamic value getter can't be null" for an empty getter.
  RotationAggregator(RotationGetter dynamicValueGetter) : _v(std::move(dynamicValueGetter)) {}
  // The object's live world Euler angles.
  RotationAggregator(engine::GameObject* transform) : _v(transform, detail::LiveValue::WorldEuler) {}
  static RotationAggregator FromTransform(engine::GameObject* transform) { return RotationAggregator(transform); }
  static RotationAggregator FromTransformLocal(engine::GameObject* transform) {
    return RotationAggregator(detail::VectorSource(transform, detail::LiveValue::LocalEuler));
  }

  engine::Vector3 VectorValue() const { return _v.Get(); }
  engine::Quaternion QuaternionValue() const {
    const engine::Vector3 e = VectorValue();
    return engine::Quaternion::Euler(e.x, e.y, e.z);
  }
  operator engine::Vector3() const { return VectorValue(); }
  operator engine::Quaternion() const { return QuaternionValue(); }
  bool IsDynamic() const { return _v.IsDynamic(); }

 private:
  explicit RotationAggregator(detail::VectorSource v) : _v(std::move(v)) {}
  detail::VectorSource _v;
};

class ScaleAggregator {
 public:
  ScaleAggregator() = default;
  ScaleAggregator(engine::Vector3 value) : _value(value) {}
  // (f, f, f).
  ScaleAggregator(float f) : _value(f, f, f) {}
  engine::Vector3 Value() const { return _value; }
  operator engine::Vector3() const { return _value; }

 private:
  engine::Vector3 _value;
};

enum class ColorMode : std::int32_t { Color = 0, Gradient = 1 };

class ColorAggregator {
 public:
  ColorAggregator() = default;
  ColorAggregator(engine::Color color, engine::Gradient gradient, ColorMode colorMode)
      : _color(color), _gradient(std::move(gradient)), _colorMode(colorMode) {}
  ColorAggregator(engine::Color color) : _color(color) {}
  // Gradient mode; the colour is all zero.
  ColorAggregator(engine::Gradient gradient)
      : _color(0, 0, 0, 0), _gradient(std::move(gradient)), _colorMode(ColorMode::Gradient) {}

  engine::Color Color() const { return _color; }
  ColorMode Mode() const { return _colorMode; }
  // The gradient in Gradient mode, else null.
  const engine::Gradient* GetGradientIfPossible() const {
    return _colorMode == ColorMode::Gradient ? &_gradient : nullptr;
  }

 private:
  engine::Color _color;
  engine::Gradient _gradient;
  ColorMode _colorMode = ColorMode::Color;
};

}  // namespace corvane::Tweening::Runtime
