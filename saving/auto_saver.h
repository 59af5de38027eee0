// The autosaver: a component on the persistent "autosaver" object. Raising onBeforeAutoSave
// is an autosave (the save system saves everything on it). The periodic timer counts game
// time, so a time scale of 0 stops periodic saves; a frame that passes the interval saves
// once and the timer restarts at 0.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "saving/autosaving_settings.h"

namespace corvane::Saving::Runtime {

class AutoSaver : public engine::Component {
 public:
  void Initialize(const AutosavingSettings& settings);
  // Raises onBeforeAutoSave when saving is allowed.
  void InvokeSave();

  const AutosavingSettings& Settings() const { return _settings; }
  float TimePassed() const { return _timePassed; }

  bool saveAllowed = true;
  engine::Event<> onBeforeAutoSave;

 protected:
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

 private:
  AutosavingSettings _settings;
  float _timePassed = 0;
};

}  // namespace corvane::Saving::Runtime
