/*
 * Places the target on the spline at each update by reading the position, and optionally the
 * tangent, at the given progress; activation captures nothing, so target and path must both be set
 * before the first update.
 */
#include "tweening/modules/path_module.h"

#include "tweening/modules/tween_module_types.h"
#include "engine/fields_json.h"

namespace corvane::Tweening::Runtime {

TWEEN_REGISTER_MODULE(PathModule, "PathModule");

PathModule* PathModule::Get(engine::SplinePath* path, bool alignToDirection) {
  PathModule* m = GetInstance();
  m->_path = path;
  m->_alignToDirection = alignToDirection;
  return m;
}

void PathModule::OnUpdate(float p) {
  engine::Transform& t = _target->GetTransform();
  t.SetPosition(_path->PointAtNormalizedDistance(p));
  if (_alignToDirection) {
    const engine::Vector3 direction = _path->TangentAtNormalizedDistance(p);
    // A tangent shorter than about 1e-6 (squared length 1e-12) gives no usable direction, so the
    // object keeps its rotation.
    if (direction.SqrMagnitude() > 1e-12f) t.SetRotation(engine::Quaternion::LookRotation(direction));
  }
}

void PathModule::CopyValuesTo(PathModule& to) const {
  to._alignToDirection = _alignToDirection;
  to._target = _target;
  to._path = _path;
}

}  // namespace corvane::Tweening::Runtime
