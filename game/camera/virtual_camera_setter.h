// The switching side of one virtual camera: it registers with the level's camera switcher
// while enabled and offers the selection operations to game code and authored events.
#pragma once

#include <functional>
#include <optional>

#include "engine/camera/virtual_camera.h"
#include "engine/component.h"
#include "engine/fields.h"

namespace Game::Scripts::Runtime::CameraSwitching {

class CameraSwitcher;

class VirtualCameraSetter : public engine::Component {
 public:
  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("_isMain", &VirtualCameraSetter::_isMain).Add("_isSwitchOnStart", &VirtualCameraSetter::_isSwitchOnStart);
    f.Add("_virtualCamera", &VirtualCameraSetter::_virtualCamera).Add("_checkWeight", &VirtualCameraSetter::_checkWeight);
    f.Add("_weight", &VirtualCameraSetter::_weight).Add("_isSetBlendOnSelect", &VirtualCameraSetter::_isSetBlendOnSelect);
    f.Add("_blendValue", &VirtualCameraSetter::_blendValue);
  }

  bool IsMain() const { return _isMain; }
  bool IsSwitchOnStart() const { return _isSwitchOnStart; }
  std::int32_t Weight() const { return _weight; }
  engine::VirtualCamera* VirtualCamera() const { return _virtualCamera.Get(); }
  VirtualCameraSetter* BeforeCamera() const { return _beforeCamera.Get(); }
  int Priority() const;
  void SetPriority(int priority);

  void Select() { Select(std::function<void()>()); }
  // With this camera's blend value when it sets the blend on select, else without a time.
  void Select(std::function<void()> onComplete);
  void Select(float time) { Select(std::optional<float>(time), nullptr); }
  // Remembers the current camera as the one before this, then switches to this one. An error
  // of the level set-up when there is no switcher.
  virtual void Select(std::optional<float> time, std::function<void()> onComplete);
  // Called on the previous camera by each switch.
  virtual void Unselect() {}
  // Selects this camera unless weights are compared and the current camera weighs as much.
  void TrySelectByWeight();
  void TrySelectBefore();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The switcher, or an error naming this camera.
  CameraSwitcher& Switcher() const;

 private:
  bool _isMain = false;
  bool _isSwitchOnStart = false;
  engine::Ref<engine::VirtualCamera> _virtualCamera;
  bool _checkWeight = false;
  std::int32_t _weight = 0;
  bool _isSetBlendOnSelect = false;
  float _blendValue = 1;
  engine::Ref<VirtualCameraSetter> _beforeCamera;
};

}  // namespace Game::Scripts::Runtime::CameraSwitching
