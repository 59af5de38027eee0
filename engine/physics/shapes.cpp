/*
 * Builds world-space shapes and answers overlap, contact and ray queries on them. Round shapes
 * reduce to a core segment plus a radius, so a sphere is the zero-length case of a capsule. Round
 * pairs use the closest points of two segments; round against box moves the segment into the box's
 * frame and turns the normal back afterwards. Two boxes use a separating-axis test that yields
 * only yes or no. The functions keep no state between calls.
 */
#include "engine/physics/shapes.h"

#include <cmath>

namespace engine {
namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Takes p in the box's own frame. A point inside comes back unchanged, so zero distance to the
// result means inside or on the surface.
Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
  return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

bool IsRound(const WorldShape& s) { return s.kind != ShapeKind::Box; }

// Parameter along the segment a-b (box-local) of the point nearest the box. The squared
// distance is convex along the segment, so a golden-section search finds its minimum.
float NearestParameterToBox(const Vector3& a, const Vector3& b, const Vector3& h) {
  Vector3 ab = b - a;
  auto dist2 = [&](float t) {
    Vector3 x = a + ab * t;
    return (x - ClampToBox(x, h)).SqrMagnitude();
  };
  if (ab.SqrMagnitude() < 1e-12f) return 0.0f;
  constexpr float INV_PHI = 0.618033988749895f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - (hi - lo) * INV_PHI, x2 = lo + (hi - lo) * INV_PHI;
  float f1 = dist2(x1), f2 = dist2(x2);
  for (int i = 0; i < 32; ++i) {
    // The probes sit at about 0.382 and 0.618 of the range. The surviving probe lands where the
    // narrowed range needs one, so each round costs one new distance. After 32 rounds the range is
    // about 2e-7 wide.
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - (hi - lo) * INV_PHI;
      f1 = dist2(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + (hi - lo) * INV_PHI;
      f2 = dist2(x2);
    }
  }
  float best = (lo + hi) * 0.5f;
  float fBest = dist2(best);
  // The search closes in on an end without reaching it, so both ends are tested exactly.
  if (float f0 = dist2(0.0f); f0 <= fBest) best = 0.0f, fBest = f0;
  if (float f1e = dist2(1.0f); f1e < fBest) best = 1.0f;
  return best;
}

ShapeContact RoundAgainstRound(const WorldShape& a, const WorldShape& b) {
  Vector3 c1, c2;
  Geometry::ClosestPointsOfSegments(a.center - a.halfSegment, a.center + a.halfSegment, b.center - b.halfSegment,
                                    b.center + b.halfSegment, c1, c2);
  Vector3 d = c1 - c2;
  float len = d.Magnitude();
  ShapeContact out;
  // Touching or crossing cores give no direction to normalise, so up stands in; the separation is
  // then minus both radii.
  out.normal = len > 1e-6f ? d / len : Vector3::Up();
  out.separation = len - a.radius - b.radius;
  return out;
}

ShapeContact RoundAgainstBox(const WorldShape& round, const WorldShape& box) {
  Quaternion inv = box.rotation.Inverse();
  Vector3 a = inv * (round.center - round.halfSegment - box.center);
  Vector3 b = inv * (round.center + round.halfSegment - box.center);
  const Vector3& h = box.halfExtents;
  Vector3 x = a + (b - a) * NearestParameterToBox(a, b, h);
  Vector3 c = ClampToBox(x, h);
  Vector3 d = x - c;
  float len = d.Magnitude();
  ShapeContact out;
  if (len > 1e-6f) {
    out.normal = box.rotation * (d / len);
    out.separation = len - round.radius;
    return out;
  }
  // The core is inside the box: leave through the nearest face.
  int axis = 0;
  // The smallest depth below a face is the shortest way out. With half extents 1, x = (0.8, 0, 0)
  // and radius 0.5, the depths are 0.2, 1 and 1, so the normal is the box's +x and the separation
  // is -0.2 - 0.5 = -0.7.
  float best = h[0] - std::fabs(x[0]);
  for (int i = 1; i < 3; ++i) {
    float pen = h[i] - std::fabs(x[i]);
    if (pen < best) best = pen, axis = i;
  }
  Vector3 n;
  n[axis] = x[axis] >= 0 ? 1.0f : -1.0f;
  out.normal = box.rotation * n;
  out.separation = -best - round.radius;
  return out;
}

// Tests 15 directions: three face normals of A, three of B and nine edge cross products. One axis
// with a gap proves the boxes apart; the strict comparisons make touching boxes overlap.
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
  Vector3 ax[3] = {A.rotation * Vector3::Right(), A.rotation * Vector3::Up(), A.rotation * Vector3::Forward()};
  Vector3 bx[3] = {B.rotation * Vector3::Right(), B.rotation * Vector3::Up(), B.rotation * Vector3::Forward()};
  const Vector3& a = A.halfExtents;
  const Vector3& b = B.halfExtents;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(ax[i], bx[j]);
      // When edges are nearly parallel their cross product is close to zero, and without this
      // margin rounding alone could look like a gap.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vector3 d = B.center - A.center;
  float T[3] = {Vector3::Dot(d, ax[0]), Vector3::Dot(d, ax[1]), Vector3::Dot(d, ax[2])};
  for (int i = 0; i < 3; ++i) {
    float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
    if (std::fabs(T[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
    if (std::fabs(T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j]) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
      float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
      if (std::fabs(T[i2] * R[i1][j] - T[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Solves t*t + 2*b*t + c = 0, which needs d to be unit length. From 5 units away straight at a
// sphere of radius 1, b = -5, c = 24 and disc = 1, so t = 4. A start inside or on the surface is a
// miss.
bool RaySphere(const Vector3& center, float radius, const Vector3& o, const Vector3& d, float& t) {
  Vector3 oc = o - center;
  float b = Vector3::Dot(oc, d);
  float c = oc.SqrMagnitude() - radius * radius;
  if (c <= 0.0f) return false;
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& center, const Vector3& halfSegment, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.halfSegment = halfSegment;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

Aabb WorldShape::Bounds() const {
  if (kind == ShapeKind::Box) {
    Vector3 e = Abs(rotation * Vector3::Right()) * halfExtents.x + Abs(rotation * Vector3::Up()) * halfExtents.y +
                Abs(rotation * Vector3::Forward()) * halfExtents.z;
    return {center - e, center + e};
  }
  Vector3 e = Abs(halfSegment) + Vector3{radius, radius, radius};
  return {center - e, center + e};
}

namespace Geometry {

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  if (len2 < 1e-12f) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

void ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                             Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  constexpr float EPS = 1e-12f;
  if (a <= EPS && e <= EPS) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= EPS) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= EPS) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // For parallel segments denom is zero; s = 0 picks a start and t follows from it.
      s = denom > EPS ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p) {
  Vector3 local = box.rotation.Inverse() * (p - box.center);
  return box.center + box.rotation * ClampToBox(local, box.halfExtents);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (IsRound(a) && IsRound(b)) return RoundAgainstRound(a, b).separation <= 0.0f;
  if (IsRound(a)) return RoundAgainstBox(a, b).separation <= 0.0f;
  if (IsRound(b)) return RoundAgainstBox(b, a).separation <= 0.0f;
  return BoxesOverlap(a, b);
}

ShapeContact Contact(const WorldShape& round, const WorldShape& other) {
  return other.kind == ShapeKind::Box ? RoundAgainstBox(round, other) : RoundAgainstRound(round, other);
}

bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal) {
  if (shape.kind == ShapeKind::Box) {
    Quaternion inv = shape.rotation.Inverse();
    Vector3 o = inv * (origin - shape.center);
    Vector3 d = inv * direction;
    const Vector3& h = shape.halfExtents;
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to a pair of faces either misses outright or gets no limit from them, and
      // must not reach the division.
      if (std::fabs(d[i]) < 1e-9f) {
        if (std::fabs(o[i]) > h[i]) return false;
        continue;
      }
      float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
      float enter = std::min(t1, t2), exit = std::max(t1, t2);
      // The latest entry over the three slabs is where the ray enters the box, and that slab gives
      // the normal. From (-3,0,0) along +x with half extents 1, the x slab gives 2 and 4, so the
      // hit is at 2 with normal -x.
      if (enter > tMin) tMin = enter, axis = i, sign = d[i] > 0 ? -1.0f : 1.0f;
      tMax = std::min(tMax, exit);
      if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0.0f || tMin > maxDistance) return false;
    Vector3 n;
    n[axis] = sign;
    distance = tMin;
    normal = shape.rotation * n;
    return true;
  }
  Vector3 a = shape.center - shape.halfSegment, b = shape.center + shape.halfSegment;
  float r = shape.radius;
  if ((origin - ClosestPointOnSegment(a, b, origin)).SqrMagnitude() <= r * r) return false;
  float best = std::numeric_limits<float>::infinity();
  Vector3 bestNormal;
  auto consider = [&](float t, const Vector3& n) {
    if (t >= 0.0f && t < best) best = t, bestNormal = n;
  };
  float t;
  // An end sphere may be entered from within the capsule, but then the ray came in earlier through
  // the side or the other end, and the smallest t wins.
  if (RaySphere(a, r, origin, direction, t)) consider(t, (origin + direction * t - a) / r);
  if (RaySphere(b, r, origin, direction, t)) consider(t, (origin + direction * t - b) / r);
  Vector3 axisVec = b - a;
  float len = axisVec.Magnitude();
  if (len > 1e-6f) {
    Vector3 u = axisVec / len;
    Vector3 m = origin - a;
    // Removing the axial part reduces the capsule's side to a circle in a plane. A hit counts only
    // between the two ends; beyond them the end spheres decide.
    Vector3 dp = direction - u * Vector3::Dot(direction, u);
    Vector3 mp = m - u * Vector3::Dot(m, u);
    float qa = dp.SqrMagnitude(), qb = 2.0f * Vector3::Dot(mp, dp), qc = mp.SqrMagnitude() - r * r;
    float disc = qb * qb - 4.0f * qa * qc;
    if (qa > 1e-12f && disc >= 0.0f) {
      t = (-qb - std::sqrt(disc)) / (2.0f * qa);
      Vector3 hit = m + direction * t;
      float s = Vector3::Dot(hit, u);
      if (s >= 0.0f && s <= len) consider(t, (hit - u * s) / r);
    }
  }
  if (best > maxDistance) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

}  // namespace Geometry
}  // namespace engine
