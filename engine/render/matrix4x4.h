// A 4x4 float matrix, column-major (the layout GL reads), for placing meshes and projecting
// them through cameras. Points are columns: p' = M * p.
#pragma once

#include <array>

#include "engine/math.h"

namespace engine {

struct Matrix4x4 {
  std::array<float, 16> m{};  // m[column * 4 + row]

  float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  bool operator==(const Matrix4x4&) const = default;

  static Matrix4x4 Identity();
  // Translation * rotation * scale.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // Projection of a view space with x right, y up and z forward into GL clip space
  // (depth -1 at the near plane, 1 at the far plane).
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  // Full projective transform (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform (ignores the projective row).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  Matrix4x4 Inverse() const;
  // Determinant of the upper 3x3 block: negative for mirroring transforms.
  float Determinant3x3() const;
};

}  // namespace engine
