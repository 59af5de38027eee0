/*
 * Evaluates a Catmull-Rom curve and walks it by distance. Set samples the segments into a table of
 * running chord lengths; Locate searches that table to turn a distance into a segment and
 * parameter, which Evaluate or Derivative turns into a point or direction. Control supplies the
 * neighbours missing at the ends, so the polynomials treat first, middle and last segments alike.
 */
#include "engine/splines/catmull_rom_spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CatmullRomSpline::Set(std::vector<Vector3> points, bool closed) {
  _points = std::move(points);
  _closed = closed;
  // Cleared before the early return, so a path with fewer than two points has length 0.
  _cumulative.clear();
  int segments = SegmentCount();
  if (segments == 0) return;
  // One entry for the start plus 32 per segment: three segments give 97.
  _cumulative.reserve(static_cast<std::size_t>(segments * SAMPLES_PER_SEGMENT + 1));
  _cumulative.push_back(0.0f);
  Vector3 previous = Evaluate(0, 0.0f);
  for (int k = 0; k < segments; ++k)
    for (int s = 1; s <= SAMPLES_PER_SEGMENT; ++s) {
      Vector3 p = Evaluate(k, static_cast<float>(s) / SAMPLES_PER_SEGMENT);
      _cumulative.push_back(_cumulative.back() + Vector3::Distance(previous, p));
      previous = p;
    }
}

int CatmullRomSpline::SegmentCount() const {
  int n = static_cast<int>(_points.size());
  if (n < 2) return 0;
  // A closed path has an extra segment from the last point back to the first: four points give 4
  // segments closed, 3 open.
  return _closed ? n : n - 1;
}

Vector3 CatmullRomSpline::Control(int i) const {
  int n = static_cast<int>(_points.size());
  // The added n handles negative indexes: with n = 4, -1 becomes 3 and 5 becomes 1.
  if (_closed) return _points[static_cast<std::size_t>(((i % n) + n) % n)];
  if (i < 0) return _points[0] * 2.0f - _points[1];
  if (i >= n) return _points[static_cast<std::size_t>(n - 1)] * 2.0f - _points[static_cast<std::size_t>(n - 2)];
  return _points[static_cast<std::size_t>(i)];
}

Vector3 CatmullRomSpline::Evaluate(int k, float u) const {
  Vector3 p0 = Control(k - 1), p1 = Control(k), p2 = Control(k + 1), p3 = Control(k + 2);
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 CatmullRomSpline::Derivative(int k, float u) const {
  Vector3 p0 = Control(k - 1), p1 = Control(k), p2 = Control(k + 1), p3 = Control(k + 2);
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
         0.5f;
}

// Needs at least one segment; both callers return early without one.
void CatmullRomSpline::Locate(float distance, int& segment, float& u) const {
  float length = Length();
  if (_closed && length > 0.0f)
    distance = Mathf::Repeat(distance, length);
  else
    distance = Mathf::Clamp(distance, 0.0f, length);
  auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
  auto sample = static_cast<int>(std::distance(_cumulative.begin(), it)) - 1;
  int last = static_cast<int>(_cumulative.size()) - 2;
  // At the full length upper_bound returns the end, so the index is pulled back to the last chord,
  // with fraction 1.
  sample = std::clamp(sample, 0, last);
  float a = _cumulative[static_cast<std::size_t>(sample)], b = _cumulative[static_cast<std::size_t>(sample + 1)];
  float fraction = b > a ? Mathf::Clamp01((distance - a) / (b - a)) : 0.0f;
  float global = (static_cast<float>(sample) + fraction) / SAMPLES_PER_SEGMENT;
  // Sample 40 with fraction 0.5 gives 40.5 / 32 = 1.265625: segment 1, u = 0.265625. At the end of
  // three segments global is 3, and the limit yields segment 2 with u = 1.
  segment = std::min(static_cast<int>(global), SegmentCount() - 1);
  u = global - static_cast<float>(segment);
}

Vector3 CatmullRomSpline::PointAtDistance(float distance) const {
  if (_points.empty()) return Vector3::Zero();
  if (SegmentCount() == 0) return _points[0];
  int k;
  float u;
  Locate(distance, k, u);
  return Evaluate(k, u);
}

Vector3 CatmullRomSpline::TangentAtDistance(float distance) const {
  if (SegmentCount() == 0) return Vector3::Zero();
  int k;
  float u;
  Locate(distance, k, u);
  Vector3 d = Derivative(k, u);
  if (d.SqrMagnitude() > 1e-12f) return d.Normalized();
  // A cusp (coincident points): the chord of the segment.
  return (Control(k + 1) - Control(k)).Normalized();
}

}  // namespace engine
