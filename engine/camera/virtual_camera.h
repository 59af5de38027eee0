// Virtual cameras and the brain that drives the rendering camera from them. Live virtual
// cameras compete by priority (ties: the one enabled last wins); when the winner changes, the
// brain blends the rendering camera's pose and field of view from the old winner to the new one,
// over the custom blend named for that pair (by object names, "*" matching any) or the
// default blend. The brain writes its own object's transform after all per-frame updates.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enabled_instances.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/game_object.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 40.0f;
  Ref<GameObject> follow;  // when set, the camera keeps followOffset from it
  Vector3 followOffset;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("priority", &VirtualCamera::priority).Add("fieldOfView", &VirtualCamera::fieldOfView);
    f.Add("follow", &VirtualCamera::follow).Add("followOffset", &VirtualCamera::followOffset);
  }

  int Priority() const { return priority; }
  void SetPriority(int p) { priority = p; }
  Vector3 Position() const;
  Quaternion Rotation() const;
  std::uint64_t ActivationStamp() const { return _stamp; }
  // Makes this camera the latest among the cameras of its priority, so it wins their tie.
  void PutFirstAmongEqualPriority();

  static const std::vector<VirtualCamera*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::uint64_t _stamp = 0;
  EnabledInstances<VirtualCamera>::Membership _enabled;
};

enum class BlendStyle { Cut = 0, EaseInOut = 1, Linear = 2, EaseIn = 3, EaseOut = 4 };

struct BlendDefinition {
  BlendStyle style = BlendStyle::EaseInOut;
  float time = 2.0f;
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("style", &BlendDefinition::style).Add("time", &BlendDefinition::time);
  }
  float Weight(float t) const;
};

struct CustomBlend {
  std::string from;
  std::string to;
  BlendDefinition blend;
  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("from", &CustomBlend::from).Add("to", &CustomBlend::to).Add("blend", &CustomBlend::blend);
  }
};

class CameraBrain : public Component {
 public:
  BlendDefinition defaultBlend;
  std::vector<CustomBlend> customBlends;

  template <class T>
  static void DeclareFields(FieldList<T>& f) {
    f.Add("defaultBlend", &CameraBrain::defaultBlend).Add("customBlends", &CameraBrain::customBlends);
  }

  VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
  bool IsBlending() const { return _blending; }
  // The blend in progress (null when none): a change of winner starts one unless it is a cut.
  struct ActiveBlendInfo {
    std::uint64_t id = 0;  // new for every blend started
    VirtualCamera* to = nullptr;
    BlendDefinition definition;
    float elapsed = 0;
  };
  const ActiveBlendInfo* ActiveBlend() const { return _blending ? &_current : nullptr; }
  // The blend of that id ran to its end; false while it runs and for one cut short by another
  // change of winner.
  bool BlendFinished(std::uint64_t id) const { return id != 0 && _finishedBlendId == id; }
  float FieldOfView() const { return _fov; }
  // The blend that a change from one camera to another would use.
  BlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;
  // Raised when a new camera wins (previous, new) and when a blend completes (new).
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;
  Event<VirtualCamera*> blendCompleted;

 protected:
  int ExecutionOrder() const override { return 1000; }
  void LateUpdate() override;

 private:
  VirtualCamera* Winner() const;
  Ref<VirtualCamera> _active;
  Vector3 _fromPosition;
  Quaternion _fromRotation;
  float _fromFov = 40;
  float _fov = 40;
  ActiveBlendInfo _current;
  std::uint64_t _nextBlendId = 1;
  std::uint64_t _finishedBlendId = 0;
  bool _blending = false;
};

}  // namespace engine
