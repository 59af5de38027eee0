// A component holding a Catmull-Rom spline path whose points are authored in the object's
// space ("points", "closed"). Lookups are in world space: the world path is rebuilt when the
// points or the object's transform have changed since the last lookup, so lengths and
// distances are world lengths.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/splines/catmull_rom_spline.h"

namespace engine {

class SplinePath : public Component {
 public:
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("points", &SplinePath::_points).Add("closed", &SplinePath::_closed);
  }

  const std::vector<Vector3>& Points() const { return _points; }
  void SetPoints(std::vector<Vector3> points) { _points = std::move(points); }
  bool Closed() const { return _closed; }
  void SetClosed(bool closed) { _closed = closed; }

  float Length() const { return World().Length(); }
  Vector3 PointAtDistance(float distance) const { return World().PointAtDistance(distance); }
  Vector3 TangentAtDistance(float distance) const { return World().TangentAtDistance(distance); }
  Vector3 PointAtNormalizedDistance(float t) const { return World().PointAtNormalizedDistance(t); }
  Vector3 TangentAtNormalizedDistance(float t) const { return World().TangentAtNormalizedDistance(t); }
  // The path in world space.
  const CatmullRomSpline& World() const;

 private:
  std::vector<Vector3> _points;
  bool _closed = false;

  mutable CatmullRomSpline _world;
  mutable std::vector<Vector3> _builtFrom;
  mutable bool _builtClosed = false;
  mutable bool _built = false;
  mutable Vector3 _builtPosition;
  mutable Quaternion _builtRotation;
  mutable Vector3 _builtScale;
};

}  // namespace engine
