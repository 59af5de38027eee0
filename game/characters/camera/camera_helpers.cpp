#include "engine/type_registration.h"
#include "game/characters/camera/camera_follower.h"
#include "game/characters/camera/look_at_camera.h"

namespace Game::Scripts::Runtime::Characters {

ENGINE_REGISTER_TYPE(CameraFollower, "CameraFollower");
ENGINE_REGISTER_TYPE(LookAtCamera, "LookAtCamera");

void CameraFollower::LateUpdate() {
  engine::GameObject* target = _target.Get();
  if (!target) return;
  engine::Vector3 p = target->GetTransform().Position();
  if (_bounds) p = engine::Vector3::Min(engine::Vector3::Max(p, _bounds.value.min), _bounds.value.max);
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
