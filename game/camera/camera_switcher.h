// Camera switching: the game's control over the virtual-camera brain. Every virtual camera of
// a level carries a VirtualCameraSetter that registers with the level's CameraSwitcher; the
// switcher makes one of them the current camera on request (raising it to priority 100 and
// to the front of its priority), sets the blend time of that particular switch in the brain's
// custom blends, and can report when the blend into the new camera has finished.
//
// The brain's custom blends are the blend settings: times written here stay for the rest of
// the run and apply to later switches between the same two cameras. A blend wait latches
// onto the first blend into the selected camera, so a switch made mid-blend waits for its own
// blend, not for the one it cut short; a switch that starts no blend (a cut, or to the camera
// that already wins) leaves its wait pending until the next switch replaces it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace Game::Scripts::Runtime::CameraSwitching {

class VirtualCameraSetter;

class CameraSwitcher : public engine::Component {
 public:
  static constexpr int SELECTED_PRIORITY = 100;

  template <class T>
  static void DeclareFields(engine::FieldList<T>&) {}

  // The switcher created last (null when it is gone).
  static CameraSwitcher* Instance();

  // Appends the setter (once); the first registration finds the brain on the main camera. A
  // setter that switches on start is selected at once.
  void Register(VirtualCameraSetter& cameraSetter);
  void Unregister(VirtualCameraSetter& cameraSetter);
  // Makes cameraSetter current; time: this switch's blend time (none: the default blend,
  // or the time a custom blend for the pair already has is reset to the default time).
  // onComplete runs once the blend into it has finished; a later switch cancels it.
  void SwitchTo(VirtualCameraSetter& cameraSetter, std::optional<float> time = std::nullopt,
                std::function<void()> onComplete = nullptr);
  // Switches to the first registered main camera; an error when there is none.
  void SwitchToMain();

  VirtualCameraSetter* CurrentCamera() const { return _currentCamera.Get(); }
  std::vector<VirtualCameraSetter*> Cameras() const;
  engine::CameraBrain* Brain() const { return _brain.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitCompleteBlend(engine::Ref<engine::VirtualCamera> camera, std::function<void()> onComplete);

  std::vector<engine::Ref<VirtualCameraSetter>> _cameras;
  engine::Ref<engine::CameraBrain> _brain;
  engine::RoutineHandle _waitCompleteBlend;
  engine::Ref<VirtualCameraSetter> _currentCamera;
};

}  // namespace Game::Scripts::Runtime::CameraSwitching
