// Catmull-Rom spline paths: a uniform Catmull-Rom curve through every point, open or closed.
// An open path gets mirrored end controls (2*p0 - p1 and its twin at the far end), so it
// starts and ends at its first and last points. Lookups by distance go by arc length, from a
// table of SAMPLES_PER_SEGMENT chords per segment built when the points change. No points:
// length 0 and the zero point; one point: that point everywhere, with a zero tangent.
#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

class CatmullRomSpline {
 public:
  static constexpr int SAMPLES_PER_SEGMENT = 32;

  CatmullRomSpline() = default;
  CatmullRomSpline(std::vector<Vector3> points, bool closed) { Set(std::move(points), closed); }

  void Set(std::vector<Vector3> points, bool closed);
  const std::vector<Vector3>& Points() const { return _points; }
  bool Closed() const { return _closed; }
  int SegmentCount() const;
  float Length() const { return _cumulative.empty() ? 0.0f : _cumulative.back(); }

  // Distances outside 0..Length are clamped (open) or wrapped (closed).
  Vector3 PointAtDistance(float distance) const;
  Vector3 TangentAtDistance(float distance) const;  // unit length, along the path
  Vector3 PointAtNormalizedDistance(float t) const { return PointAtDistance(t * Length()); }
  Vector3 TangentAtNormalizedDistance(float t) const { return TangentAtDistance(t * Length()); }

  // The curve by parameter: segment k runs from point k (u = 0) to point k + 1 (u = 1).
  Vector3 Evaluate(int segment, float u) const;
  Vector3 Derivative(int segment, float u) const;

 private:
  Vector3 Control(int i) const;
  // Segment and parameter of a distance along the path.
  void Locate(float distance, int& segment, float& u) const;

  std::vector<Vector3> _points;
  bool _closed = false;
  std::vector<float> _cumulative;  // arc length at each sample, SAMPLES_PER_SEGMENT per segment
};

}  // namespace engine
