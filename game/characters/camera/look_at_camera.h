// Turns its object's forward axis toward the main camera after all per-frame updates (labels
// that face the viewer): along the negated camera forward for an orthographic camera, else
// toward the camera's position. The camera is taken when the object first becomes active.
#pragma once

#include "engine/component.h"
#include "engine/render/camera.h"

namespace Game::Scripts::Runtime::Characters {

class LookAtCamera : public engine::Component {
 public:

 protected:
  void Awake() override { _camera = engine::Ref<engine::Camera>(engine::Camera::Current()); }
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Game::Scripts::Runtime::Characters
