// Turns an object in the world toward the camera each frame: straight from the camera's
// position (LookAtCamera), or parallel to the camera's view, from the nearest point of the
// camera's plane (LookAtClosestPointAtCameraPlane), so that all such objects face the same way.
// The camera is the main camera, or the referenced one, taken on the first frame.
#pragma once

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/render/camera.h"
#include "mvvm/component_reference.h"

namespace corvane::Components::Runtime {

class WorldUI : public engine::Component {
 public:
  enum class Mode { LookAtCamera = 0, LookAtClosestPointAtCameraPlane = 1 };

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("mode", &WorldUI::_mode).Add("useMainCamera", &WorldUI::_useMainCamera).Add("cameraReference", &WorldUI::_cameraReference);
  }

  void SetMode(Mode mode) { _mode = mode; }
  // Uses camera instead of the main camera (taken on the next first frame).
  void SetCamera(engine::Camera* camera);
  engine::Camera* GetCamera() const { return _camera.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  Mode _mode = Mode::LookAtClosestPointAtCameraPlane;
  bool _useMainCamera = true;
  MVVM::Runtime::ComponentReference<engine::Camera> _cameraReference;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace corvane::Components::Runtime
