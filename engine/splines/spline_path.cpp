/*
 * Caches the world-space spline and compares its recorded inputs with the current ones on each
 * lookup, so setters need not invalidate anything.
 */
#include "engine/splines/spline_path.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace engine {

ENGINE_REGISTER_TYPE(SplinePath, "SplinePath");

const CatmullRomSpline& SplinePath::World() const {
  const Transform& t = GetTransform();
  Vector3 position = t.Position(), scale = t.LossyScale();
  Quaternion rotation = t.Rotation();
  // _built separates a cache never filled from one whose recorded values merely equal the
  // defaults, such as an empty point list.
  if (_built && _builtFrom == _points && _builtClosed == _closed && _builtPosition == position &&
      _builtRotation == rotation && _builtScale == scale)
    return _world;
  std::vector<Vector3> world;
  world.reserve(_points.size());
  for (const Vector3& p : _points) world.push_back(t.TransformPoint(p));
  _world.Set(std::move(world), _closed);
  _builtFrom = _points;
  _builtClosed = _closed;
  _builtPosition = position;
  _builtRotation = rotation;
  _builtScale = scale;
  _built = true;
  return _world;
}

}  // namespace engine
