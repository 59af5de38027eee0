// World-space collision shapes and the geometric tests on them: overlap, distance with
// contact normal (for the character controller) and ray casts. Spheres and capsules are a
// core segment with a radius (a sphere's segment is a point), boxes are oriented.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

struct Aabb {
  Vector3 min;
  Vector3 max;
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vector3 center;
  Quaternion rotation;   // box orientation
  Vector3 halfExtents;   // box
  Vector3 halfSegment;   // capsule: the core segment runs from center - halfSegment to center + halfSegment
  float radius = 0;      // sphere and capsule

  static WorldShape Sphere(const Vector3& center, float radius);
  static WorldShape Capsule(const Vector3& center, const Vector3& halfSegment, float radius);
  static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);

  Aabb Bounds() const;
};

// A contact of a round shape (sphere or capsule) against another shape: normal points from the
// other shape toward the round one; separation is the surface gap (negative: penetration).
struct ShapeContact {
  Vector3 normal;
  float separation = 0;
};

namespace Geometry {

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
// Closest points c1 on segment p1-q1 and c2 on segment p2-q2.
void ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                             Vector3& c2);
Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p);

bool Overlap(const WorldShape& a, const WorldShape& b);
// round must be a sphere or a capsule.
ShapeContact Contact(const WorldShape& round, const WorldShape& other);
// A ray from outside the shape: the entry distance along the unit direction and the surface
// normal there. A ray that starts inside the shape does not hit it.
bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal);

}  // namespace Geometry
}  // namespace engine
