/*
 * Picks the winning virtual camera each frame and moves the brain's object toward it. Virtual
 * cameras join a shared live list while enabled and take a stamp from one global counter, which
 * settles ties in priority. The brain runs late in the frame, so it reads poses that follow
 * targets have already updated.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/type_registration.h"

namespace engine {
namespace {
std::uint64_t g_nextStamp = 1;
}  // namespace

ENGINE_REGISTER_TYPE(VirtualCamera, "VirtualCamera");
ENGINE_REGISTER_TYPE(CameraBrain, "CameraBrain");

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return EnabledInstances<VirtualCamera>::All(); }

void VirtualCamera::OnEnable() {
  _stamp = g_nextStamp++;
  _enabled.Join(this);
}

void VirtualCamera::PutFirstAmongEqualPriority() { _stamp = g_nextStamp++; }

void VirtualCamera::OnDisable() { _enabled.Leave(); }

void VirtualCamera::LateUpdate() {
  // The offset is added along the world axes and does not turn with the target.
  if (GameObject* target = follow.Get()) GetTransform().SetPosition(target->GetTransform().Position() + followOffset);
}

Vector3 VirtualCamera::Position() const { return GetTransform().Position(); }
Quaternion VirtualCamera::Rotation() const { return GetTransform().Rotation(); }

// With time 2 and t 0.5, k is 0.25: Linear gives 0.25, EaseIn 0.0625, EaseOut 0.4375 and the
// default 0.15625. The first test also keeps a zero time out of the division.
float BlendDefinition::Weight(float t) const {
  if (style == BlendStyle::Cut || time <= 0) return 1.0f;
  float k = Mathf::Clamp01(t / time);
  switch (style) {
    case BlendStyle::Linear: return k;
    case BlendStyle::EaseIn: return k * k;
    case BlendStyle::EaseOut: return 1 - (1 - k) * (1 - k);
    default: return k * k * (3 - 2 * k);
  }
}

// An exact pair wins wherever it stands in the list; otherwise the first entry that matches with
// "*" is used, however general. With {*, *}, {A, *}, {A, B} in that order, A to B takes the third
// and A to C the first.
BlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
  std::string f = from ? from->GetGameObject()->Name() : std::string();
  std::string t = to ? to->GetGameObject()->Name() : std::string();
  const CustomBlend* wildcard = nullptr;
  for (const CustomBlend& b : customBlends) {
    bool fromMatch = b.from == f, toMatch = b.to == t;
    if (fromMatch && toMatch) return b.blend;
    if (!wildcard && (fromMatch || b.from == "*") && (toMatch || b.to == "*")) wildcard = &b;
  }
  return wildcard ? wildcard->blend : defaultBlend;
}

VirtualCamera* CameraBrain::Winner() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : VirtualCamera::Live())
    if (!best || c->priority > best->priority || (c->priority == best->priority && c->ActivationStamp() > best->ActivationStamp()))
      best = c;
  return best;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* winner = Winner();
  Transform& self = GetTransform();
  if (winner != _active.Get()) {
    VirtualCamera* previous = _active.Get();
    // The blend starts from the brain's own current pose, not the old camera's, so a change in the
    // middle of a blend continues without a jump.
    _fromPosition = self.Position();
    _fromRotation = self.Rotation();
    _fromFov = _fov;
    // With no previous camera there is nothing to blend from, so the first winner is taken at
    // once.
    _current.definition = previous ? BlendFor(previous, winner) : BlendDefinition{BlendStyle::Cut, 0};
    _current.elapsed = 0;
    _current.to = winner;
    _blending = _current.definition.style != BlendStyle::Cut && _current.definition.time > 0;
    if (_blending) _current.id = _nextBlendId++;
    // Set before the event, so listeners already see the new camera as active.
    _active = Ref<VirtualCamera>(winner);
    cameraActivated.Invoke(previous, winner);
  }
  if (!winner) return;
  if (_blending) {
    _current.elapsed += Time::DeltaTime();
    float w = _current.definition.Weight(_current.elapsed);
    // The winner's pose is read anew each frame, so the blend still ends on a camera that moves
    // meanwhile.
    self.SetPosition(Vector3::LerpUnclamped(_fromPosition, winner->Position(), w));
    self.SetRotation(Quaternion::Slerp(_fromRotation, winner->Rotation(), w));
    _fov = _fromFov + (winner->fieldOfView - _fromFov) * w;
    if (auto* camera = GetGameObject()->GetComponent<Camera>()) camera->SetFieldOfView(_fov);
    if (_current.elapsed >= _current.definition.time) {
      _blending = false;
      // Recorded before the event, so BlendFinished is already true inside its listeners.
      _finishedBlendId = _current.id;
      blendCompleted.Invoke(winner);
    }
    return;
  }
  self.SetPosition(winner->Position());
  self.SetRotation(winner->Rotation());
  _fov = winner->fieldOfView;
  if (auto* camera = GetGameObject()->GetComponent<Camera>()) camera->SetFieldOfView(_fov);
}

}  // namespace engine
