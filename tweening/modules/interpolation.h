// Unclamped interpolations of the modules (eased progress may leave 0..1).
#pragma once

#include <cmath>

#include "engine/math.h"
#include "tweening/modules/module_enums.h"

namespace corvane::Tweening::Runtime::Interpolation {

// Spherical interpolation of vectors: the direction turns at an even rate from a to b, the
// length changes linearly. Vectors without length, or in the same or opposite direction
// without a defined plane, fall back to the straight line.
inline engine::Vector3 SlerpUnclamped(const engine::Vector3& a, const engine::Vector3& b, float t) {
  const float la = a.Magnitude(), lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return engine::Vector3::LerpUnclamped(a, b, t);
  const engine::Vector3 na = a / la, nb = b / lb;
  const float d = engine::Mathf::Clamp(engine::Vector3::Dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(d);
  if (theta < 1e-5f || std::fabs(theta - engine::Mathf::PI) < 1e-5f) return engine::Vector3::LerpUnclamped(a, b, t);
  const float s = std::sin(theta);
  const engine::Vector3 dir = na * (std::sin((1.0f - t) * theta) / s) + nb * (std::sin(t * theta) / s);
  return dir * (la + (lb - la) * t);
}

inline engine::Vector3 Interpolate(const engine::Vector3& a, const engine::Vector3& b, float t, bool slerp) {
  return slerp ? SlerpUnclamped(a, b, t) : engine::Vector3::LerpUnclamped(a, b, t);
}

// value with the constrained axes taken from current.
inline engine::Vector3 Constrain(engine::Vector3 value, const engine::Vector3& current, Axis constraints) {
  if (HasAxis(constraints, Axis::X)) value.x = current.x;
  if (HasAxis(constraints, Axis::Y)) value.y = current.y;
  if (HasAxis(constraints, Axis::Z)) value.z = current.z;
  return value;
}

}  // namespace corvane::Tweening::Runtime::Interpolation
