// The panel's start-up and toggling settings.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/optional.h"
#include "engine/fields.h"
#include "engine/input.h"

namespace corvane::Core::Runtime::Debugging {

// Holds what DebugPanel reads while it builds its tree and, in each Update, while it checks for
// the toggling key or touches. DeclareFields pairs each member with its name for the field list,
// and Default is what a new panel starts from.
struct BaseSettings {
  corvane::Common::Runtime::Optional<engine::KeyCode> hideButton{engine::KeyCode::Escape};
  // Simultaneous touches that toggle the panel.
  corvane::Common::Runtime::Optional<std::int32_t> activateWithMultitouch{3};
  corvane::Common::Runtime::Optional<std::string> selectTabWithNameAtStart{};
  std::string mainTabName = "COMMANDS";
  bool useConsoleTab = true;
  bool hideAtStart = true;

  static BaseSettings Default() {
    BaseSettings s;
    // Sets only the value; Initialise still tests enabled before it looks for a tab, here one
    // named "TabCONSOLE".
    s.selectTabWithNameAtStart.value = "CONSOLE";
    return s;
  }

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("hideButton", &BaseSettings::hideButton)
        .Add("activateWithMultitouch", &BaseSettings::activateWithMultitouch)
        .Add("selectTabWithNameAtStart", &BaseSettings::selectTabWithNameAtStart)
        .Add("mainTabName", &BaseSettings::mainTabName)
        .Add("useConsoleTab", &BaseSettings::useConsoleTab)
        .Add("hideAtStart", &BaseSettings::hideAtStart);
  }
};

}  // namespace corvane::Core::Runtime::Debugging
