/*
 * Ties one virtual camera to the level's switcher and funnels the Select calls into a single
 * overload. Enabling and disabling pass quietly when no switcher exists, whereas a selection
 * requested without one throws. The overload with an optional time is virtual, so a derived camera
 * that overrides it changes the shorter Select forms too.
 */
#include "game/camera/virtual_camera_setter.h"

#include <fmt/format.h>

#include "engine/authored_event.h"
#include "engine/exceptions.h"
#include "engine/type_registration.h"
#include "game/camera/camera_switcher.h"

namespace Game::Scripts::Runtime::CameraSwitching {

ENGINE_REGISTER_TYPE(VirtualCameraSetter, "VirtualCameraSetter");

// Authored events (a purchase's preview, a tutorial's first showing) select cameras by name.
namespace {
// The bool only gives the registration something to initialise, so that it runs during static
// initialisation.
const bool registered = [] {
  engine::AuthoredEvent::RegisterMethod<VirtualCameraSetter>("VirtualCameraSetter.Select",
                                                             [](VirtualCameraSetter& c, const engine::Json&) { c.Select(); });
  return true;
}();
}  // namespace

void VirtualCameraSetter::Awake() {
  // A camera set in the fields wins; the lookup only fills an empty reference.
  if (!_virtualCamera) _virtualCamera = GetGameObject()->GetComponent<engine::VirtualCamera>();
}

void VirtualCameraSetter::OnEnable() {
  if (CameraSwitcher* switcher = CameraSwitcher::Instance()) switcher->Register(*this);
}

void VirtualCameraSetter::OnDisable() {
  if (CameraSwitcher* switcher = CameraSwitcher::Instance()) switcher->Unregister(*this);
}

void VirtualCameraSetter::Start() {
  // Goes to the switcher directly, so no previous camera is remembered and no Select override
  // runs.
  if (_isSwitchOnStart)
    if (CameraSwitcher* switcher = CameraSwitcher::Instance()) switcher->SwitchTo(*this);
}

CameraSwitcher& VirtualCameraSetter::Switcher() const {
  CameraSwitcher* switcher = CameraSwitcher::Instance();
  if (!switcher)
    throw engine::NullReferenceException(
        fmt::format("VirtualCameraSetter \"{}\": the level has no CameraSwitcher", GetGameObject()->Name()));
  return *switcher;
}

int VirtualCameraSetter::Priority() const {
  engine::VirtualCamera* camera = _virtualCamera.Get();
  return camera ? camera->Priority() : 0;
}

void VirtualCameraSetter::SetPriority(int priority) {
  if (engine::VirtualCamera* camera = _virtualCamera.Get()) camera->SetPriority(priority);
}

void VirtualCameraSetter::Select(std::function<void()> onComplete) {
  if (_isSetBlendOnSelect)
    Select(std::optional<float>(_blendValue), std::move(onComplete));
  else
    Select(std::optional<float>(), std::move(onComplete));
}

void VirtualCameraSetter::Select(std::optional<float> time, std::function<void()> onComplete) {
  CameraSwitcher& switcher = Switcher();
  // Must be read before the switch, which replaces the current camera.
  _beforeCamera = switcher.CurrentCamera();
  switcher.SwitchTo(*this, time, std::move(onComplete));
}

void VirtualCameraSetter::TrySelectByWeight() {
  VirtualCameraSetter* current = Switcher().CurrentCamera();
  // Only this camera's _checkWeight counts. With it set, weight 5 takes over from 3 but not from
  // another 5.
  if (!_checkWeight || !current || current->_weight < _weight) Select();
}

void VirtualCameraSetter::TrySelectBefore() {
  if (VirtualCameraSetter* before = _beforeCamera.Get()) before->Select();
}

}  // namespace Game::Scripts::Runtime::CameraSwitching
