/*
 * Turns elapsed game time and the focus, pause and quit callbacks into onBeforeAutoSave events,
 * each behind its own setting and saveAllowed. InvokeSave skips the settings and asks saveAllowed
 * alone. Initialize also keeps the object alive across scene loads.
 */
#include "saving/auto_saver.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/type_registration.h"

namespace corvane::Saving::Runtime {

ENGINE_REGISTER_TYPE(AutoSaver, "AutoSaver");

void AutoSaver::Initialize(const AutosavingSettings& settings) {
  _settings = settings;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void AutoSaver::InvokeSave() {
  if (saveAllowed) onBeforeAutoSave.Invoke();
}

void AutoSaver::Update() {
  if (!_settings.autosaveInterval.enabled) return;
  _timePassed += engine::Time::DeltaTime();
  if (_timePassed < _settings.autosaveInterval.value) return;
  // Restarts even while saveAllowed is false, so with an interval of 120 a skipped save waits for
  // another 120 seconds.
  _timePassed = 0;
  if (saveAllowed) onBeforeAutoSave.Invoke();
}

// There is no authoring editor around a run, so losing focus always counts.
void AutoSaver::OnApplicationFocus(bool focus) {
  if (!focus && _settings.onApplicationLooseFocus && saveAllowed) onBeforeAutoSave.Invoke();
}

void AutoSaver::OnApplicationPause(bool pause) {
  if (pause && _settings.onApplicationPause && saveAllowed) onBeforeAutoSave.Invoke();
}

void AutoSaver::OnApplicationQuit() {
  if (_settings.onApplicationQuit && saveAllowed) onBeforeAutoSave.Invoke();
}

}  // namespace corvane::Saving::Runtime
