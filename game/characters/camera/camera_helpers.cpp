#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/input.h"
#include "engine/type_registration.h"
#include "game/characters/camera/camera_follower.h"
#include "game/characters/camera/look_at_camera.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(CameraFollower, "CameraFollower");
ENGINE_REGISTER_TYPE(LookAtCamera, "LookAtCamera");

namespace {
// The live virtual camera of highest priority that follows object (null when none).
const engine::VirtualCamera* FollowingCamera(const engine::GameObject* object) {
  const engine::VirtualCamera* best = nullptr;
  for (const engine::VirtualCamera* camera : engine::VirtualCamera::Live())
    if (camera->follow.Get() == object && (!best || camera->Priority() > best->Priority())) best = camera;
  return best;
}

// Half the width and height of a perspective view of that vertical field of view, at distance
// in front of it, on the screen as it is now.
engine::Vector2 ViewHalfSize(float fieldOfView, float distance) {
  float halfHeight = std::max(0.0f, distance) * std::tan(fieldOfView * engine::Mathf::Deg2Rad * 0.5f);
  float aspect = static_cast<float>(engine::PlatformInput::ScreenWidth()) /
                 static_cast<float>(std::max(1, engine::PlatformInput::ScreenHeight()));
  return {halfHeight * aspect, halfHeight};
}

// The followed coordinate that keeps the view centred at value + offset, half wide, inside
// [lo, hi]; the middle of the span when the view is wider than it.
float KeepViewInside(float value, float offset, float half, float lo, float hi) {
  float from = lo + half - offset, to = hi - half - offset;
  if (from > to) return (lo + hi) * 0.5f - offset;
  return engine::Mathf::Clamp(value, from, to);
}
}  // namespace

void CameraFollower::LateUpdate() {
  engine::GameObject* target = _target.Get();
  if (!target) return;
  engine::Vector3 p = target->GetTransform().Position();
  if (_bounds) {
    const FollowBounds& b = _bounds.value;
    p.z = engine::Mathf::Clamp(p.z, b.min.z, b.max.z);
    const engine::VirtualCamera* camera = FollowingCamera(GetGameObject());
    engine::Vector3 offset = camera ? camera->followOffset : engine::Vector3{};
    engine::Vector2 half =
        camera ? ViewHalfSize(camera->fieldOfView, b.min.z - (p.z * _accessAxis.z + offset.z)) : engine::Vector2{};
    p.x = KeepViewInside(p.x, offset.x, half.x, b.min.x, b.max.x);
    p.y = KeepViewInside(p.y, offset.y, half.y, b.min.y, b.max.y);
  }
  GetTransform().SetPosition({p.x * _accessAxis.x, p.y * _accessAxis.y, p.z * _accessAxis.z});
}

void LookAtCamera::LateUpdate() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::Transform& own = GetTransform();
  engine::Vector3 forward = camera->Orthographic() ? -camera->GetTransform().Forward()
                                                   : camera->GetTransform().Position() - own.Position();
  own.SetRotation(engine::Quaternion::LookRotation(forward));
}

}  // namespace Game::Scripts::Runtime::Characters
