/*
 * Projects positions onto the plane and builds movement directions from those projections.
 */
#include "game/common/dimension_data.h"

#include <limits>

namespace Game::Scripts::Runtime {

using engine::Vector3;

Vector3 DimensionData::GetProjectedPosition(const Vector3& position) const {
  float nn = Vector3::Dot(Normal, Normal);
  if (nn < std::numeric_limits<float>::denorm_min()) return position;
  Vector3 reference{Point.x, IgnoreY ? position.y : Point.y, Point.z};
  // Dividing by nn makes up for a normal that isn't of unit length: normal (0, 0, 2), reference z
  // 1 and position z 4 give 6 / 4 = 1.5, so z drops by 3 to 1.
  return position - Normal * (Vector3::Dot(position - reference, Normal) / nn);
}

Vector3 DimensionData::GetProjectedDirection(const Vector3& direction, const Vector3& position) const {
  Vector3 delta = GetProjectedPosition(position + direction) - position;
  float length = delta.Magnitude();
  if (length <= 0.00001f) return Vector3{0, 0, 0};
  return delta * (1.0f / length);
}

}  // namespace Game::Scripts::Runtime
