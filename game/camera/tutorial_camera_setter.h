// A tutorial camera: selected like any other, it hands the view back to the main camera
// _showingDuration seconds after its blend in has finished.
#pragma once

#include "game/camera/virtual_camera_setter.h"

namespace Game::Scripts::Runtime::CameraSwitching {

class TutorialCameraSetter : public VirtualCameraSetter {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    VirtualCameraSetter::DeclareFields(f);
    f.Add("_showingDuration", &TutorialCameraSetter::_showingDuration);
  }

  using VirtualCameraSetter::Select;
  void Select(std::optional<float> time, std::function<void()> onComplete) override;

 private:
  float _showingDuration = 0.3f;
};

}  // namespace Game::Scripts::Runtime::CameraSwitching
