/*
 * Rotates the object each frame so that its forward axis points away from the camera. Start
 * resolves the camera once and Update reads that stored reference, so SetCamera must come before
 * Start to take effect.
 */
#include "components/world_ui.h"

#include "engine/game_object.h"
#include "engine/type_registration.h"

namespace corvane::Components::Runtime {

void WorldUI::SetCamera(engine::Camera* camera) {
  _useMainCamera = false;
  _cameraReference.SetDirectReference(camera);
}

void WorldUI::Start() { _camera = _useMainCamera ? engine::Camera::Main() : _cameraReference.Reference(); }

void WorldUI::Update() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::Transform& self = GetTransform();
  engine::Transform& view = camera->GetTransform();
  engine::Vector3 position = self.Position();
  engine::Vector3 from = view.Position();
  if (_mode == Mode::LookAtClosestPointAtCameraPlane) {
    engine::Vector3 normal = view.Forward();
    // With the camera at the origin facing +z and the object at (3, 0, 10), from becomes (3, 0, 0)
    // and forward (0, 0, 10).
    from = position - normal * engine::Vector3::Dot(position - from, normal);
  }
  engine::Vector3 forward = position - from;
  // No offset means no direction to look along, so the rotation stays as it was.
  if (forward.SqrMagnitude() < 1e-12f) return;
  self.SetRotation(engine::Quaternion::LookRotation(forward));
}

ENGINE_REGISTER_TYPE(WorldUI, "WorldUI");

}  // namespace corvane::Components::Runtime
