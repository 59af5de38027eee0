// When the autosaver saves: every autosaveInterval seconds of game time (when enabled), and
// when the application quits, loses focus or is paused, as set.
#pragma once

#include "core/common/optional.h"
#include "engine/fields.h"

namespace corvane::Saving::Runtime {

struct AutosavingSettings {
  Common::Runtime::Optional<float> autosaveInterval{120.0f};
  bool onApplicationQuit = true;
  bool onApplicationLooseFocus = false;
  bool onApplicationPause = false;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("autosaveInterval", &AutosavingSettings::autosaveInterval)
        .Add("onApplicationQuit", &AutosavingSettings::onApplicationQuit)
        .Add("onApplicationLooseFocus", &AutosavingSettings::onApplicationLooseFocus)
        .Add("onApplicationPause", &AutosavingSettings::onApplicationPause);
  }
};

}  // namespace corvane::Saving::Runtime
