/*
 * Drives a component's life: Awake once, OnEnable and OnDisable in pairs, OnDestroy at the end.
 * Refresh compares the wanted state with _live and calls the hook for the change. Exceptions from
 * these hooks are logged and do not undo the state change.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {
namespace {
std::uint64_t g_nextSequence = 1;
}

Component::Component() : _sequence(g_nextSequence++) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Refresh();
}

// The flags are set before the hooks run, so a hook that leads back into Refresh does not repeat
// itself. Awake needs only an active object, even when the component is disabled.
void Component::Refresh() {
  if (_destroying || !_gameObject) return;
  bool active = _gameObject->ActiveInHierarchy();
  if (active && !_awoken) {
    _awoken = true;
    try {
      Awake();
    } catch (const std::exception& e) {
      Log::Exception(e, this);
    }
    if (_destroying) return;
    // Awake may have deactivated the object, so the state is read again.
    active = _gameObject->ActiveInHierarchy();
  }
  bool live = active && _enabled;
  if (live && !_live) {
    _live = true;
    if (!_joined) World::Current().Join(this);
    try {
      OnEnable();
    } catch (const std::exception& e) {
      Log::Exception(e, this);
    }
  } else if (!live && _live) {
    _live = false;
    try {
      OnDisable();
    } catch (const std::exception& e) {
      Log::Exception(e, this);
    }
  }
  // Disabling only the component leaves its routines running.
  if (!_gameObject->ActiveInHierarchy()) StopAllRoutines();
}

void Component::DestroyNow() {
  if (_destroying) return;
  bool wasAwoken = _awoken;
  if (_live) {
    _live = false;
    try {
      OnDisable();
    } catch (const std::exception& e) {
      Log::Exception(e, this);
    }
  }
  // From here on Refresh does nothing and StartRoutine refuses, so OnDestroy cannot revive the
  // component.
  _destroying = true;
  StopAllRoutines();
  if (wasAwoken) {
    try {
      OnDestroy();
    } catch (const std::exception& e) {
      Log::Exception(e, this);
    }
  }
  MarkDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (_destroying || !_gameObject || !_gameObject->ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + (_gameObject ? _gameObject->Name() : Name()) +
                   "' is inactive!",
               this);
    return {};
  }
  return World::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (auto* w = World::TryCurrent()) w->Routines().Stop(handle.Entry());
}

void Component::StopAllRoutines() {
  if (auto* w = World::TryCurrent()) w->Routines().StopAll(this);
}

}  // namespace engine
