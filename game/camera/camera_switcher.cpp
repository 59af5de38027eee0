/*
 * Tracks the registered camera setters and moves the selection from one to another, adjusting the
 * brain's blend for that pair on the way. SwitchTo unselects the current camera, raises the new
 * one's priority, and, when a callback is given, starts a routine that polls the brain until the
 * blend has finished. One switcher at a time is reachable through Instance().
 */
#include "game/camera/camera_switcher.h"

#include <algorithm>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/statics.h"
#include "engine/type_registration.h"
#include "game/camera/virtual_camera_setter.h"

namespace Game::Scripts::Runtime::CameraSwitching {

ENGINE_REGISTER_TYPE(CameraSwitcher, "CameraSwitcher");

namespace {
struct SwitcherState {
  engine::Ref<CameraSwitcher> instance;
};
SwitcherState& State() { return engine::StaticState<SwitcherState>(); }

// The main camera's brain wins; otherwise the first camera that has one supplies it. Null when
// none does.
engine::CameraBrain* FindBrain() {
  if (engine::Camera* main = engine::Camera::Main())
    if (auto* brain = main->GetGameObject()->GetComponent<engine::CameraBrain>()) return brain;
  for (engine::Camera* camera : engine::Camera::AllCameras())
    if (auto* brain = camera->GetGameObject()->GetComponent<engine::CameraBrain>()) return brain;
  return nullptr;
}
}  // namespace

CameraSwitcher* CameraSwitcher::Instance() { return State().instance.Get(); }

void CameraSwitcher::Awake() { State().instance = this; }

void CameraSwitcher::OnDestroy() {
  // Cleared only if it still points here, since a switcher that awoke later may have taken the
  // place.
  if (State().instance == this) State().instance.Reset();
}

std::vector<VirtualCameraSetter*> CameraSwitcher::Cameras() const {
  std::vector<VirtualCameraSetter*> out;
  for (const auto& c : _cameras)
    if (VirtualCameraSetter* s = c.Get()) out.push_back(s);
  return out;
}

void CameraSwitcher::Register(VirtualCameraSetter& cameraSetter) {
  if (std::find(_cameras.begin(), _cameras.end(), &cameraSetter) != _cameras.end()) return;
  // The brain is looked up when the first setter registers, not in Awake, and the result is kept
  // for later switches.
  if (_cameras.empty() && !_brain) {
    _brain = FindBrain();
    if (!_brain) engine::Log::Warning("CameraSwitcher: the rendering camera has no CameraBrain", GetGameObject());
  }
  _cameras.emplace_back(&cameraSetter);
  if (cameraSetter.IsSwitchOnStart()) cameraSetter.Select(std::function<void()>());
}

void CameraSwitcher::Unregister(VirtualCameraSetter& cameraSetter) {
  // Also sweeps out references whose setter no longer exists.
  std::erase_if(_cameras, [&](const engine::Ref<VirtualCameraSetter>& c) { return c == &cameraSetter || !c; });
}

void CameraSwitcher::SwitchTo(VirtualCameraSetter& cameraSetter, std::optional<float> time,
                              std::function<void()> onComplete) {
  engine::CameraBrain* brain = _brain.Get();
  // The first switch has no outgoing camera, so it leaves the blend list alone.
  if (VirtualCameraSetter* current = _currentCamera.Get()) {
    current->Unselect();
    if (brain) {
      const std::string& from = current->GetGameObject()->Name();
      const std::string& to = cameraSetter.GetGameObject()->Name();
      auto found = std::find_if(brain->customBlends.begin(), brain->customBlends.end(),
                                [&](const engine::CustomBlend& b) { return b.from == from && b.to == to; });
      // An existing entry is rewritten even when no time is given: after A to B in 2 seconds, a
      // plain A to B goes back to the default time instead of keeping 2.
      if (found != brain->customBlends.end())
        found->blend.time = time.value_or(brain->defaultBlend.time);
      else if (time)
        brain->customBlends.push_back({from, to, {engine::BlendStyle::EaseInOut, *time}});
    }
  }
  _currentCamera = &cameraSetter;
  engine::VirtualCamera* camera = cameraSetter.VirtualCamera();
  if (camera) {
    camera->PutFirstAmongEqualPriority();
    camera->SetPriority(SELECTED_PRIORITY);
  }
  // A new switch cancels the wait of the previous one, whose callback is then not called.
  StopRoutine(_waitCompleteBlend);
  _waitCompleteBlend = {};
  if (onComplete) _waitCompleteBlend = StartRoutine(WaitCompleteBlend(camera, std::move(onComplete)));
}

void CameraSwitcher::SwitchToMain() {
  for (const auto& c : _cameras)
    if (VirtualCameraSetter* s = c.Get(); s && s->IsMain()) {
      SwitchTo(*s);
      return;
    }
  throw engine::InvalidOperationException("Sequence contains no matching element");
}

// Works in two stages: wait until the active blend leads to this camera and note its id, with 0
// meaning not seen yet, then poll until that id is finished.
engine::Routine CameraSwitcher::WaitCompleteBlend(engine::Ref<engine::VirtualCamera> camera,
                                                  std::function<void()> onComplete) {
  std::uint64_t blend = 0;
  while (blend == 0) {
    co_await engine::Wait::NextFrame();
    engine::CameraBrain* brain = _brain.Get();
    const engine::CameraBrain::ActiveBlendInfo* active = brain ? brain->ActiveBlend() : nullptr;
    if (active && camera && active->to == camera.Get()) blend = active->id;
  }
  for (;;) {
    engine::CameraBrain* brain = _brain.Get();
    if (brain && brain->BlendFinished(blend)) break;
    co_await engine::Wait::NextFrame();
  }
  // Cleared before the callback, so a SwitchTo made inside it does not stop this running routine,
  // and the handle it stores is not overwritten afterwards.
  _waitCompleteBlend = {};
  onComplete();
}

}  // namespace Game::Scripts::Runtime::CameraSwitching
