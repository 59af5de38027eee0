// Static functions bound to debug panels as buttons. C++ has no attributes: a function joins
// the binder's catalogue with DEBUG_PANEL_BUTTON at static initialisation, under the
// "type,assembly" and method names the settings list; the binder resolves the settings' list
// at start-up (types loaded).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/fields.h"

namespace corvane::Core::Runtime::Debugging::Binding {

struct DebugPanelButtonAttribute {
  std::string debugPanelName;
  std::string tab;
  std::vector<std::string> path;
  bool AllowToCreateGroups = true;
  bool PreferHorizontalGroups = false;

  DebugPanelButtonAttribute() = default;
  explicit DebugPanelButtonAttribute(const std::string& path_);
  DebugPanelButtonAttribute(std::string tab_, const std::string& path_);
  DebugPanelButtonAttribute(std::string debugPanelName_, std::string tab_, const std::string& path_);
  DebugPanelButtonAttribute(const std::vector<std::string>& groups, const std::string& buttonName);
  DebugPanelButtonAttribute(std::string tabName, const std::vector<std::string>& groups, const std::string& buttonName);
  DebugPanelButtonAttribute(std::string debugPanelName_, std::string tabName, const std::vector<std::string>& groups,
                            const std::string& buttonName);

  // path split at "/", empty segments dropped.
  static std::vector<std::string> Split(const std::string& path);
};

struct SerializableMethodInfo {
  std::string assembly;
  std::string type;
  std::string method;

  template <class T>
  static void DeclareFields(engine::FieldList<T>& f) {
    f.Add("assembly", &SerializableMethodInfo::assembly)
        .Add("type", &SerializableMethodInfo::type)
        .Add("method", &SerializableMethodInfo::method);
  }
};

using StaticMethod = void (*)();

struct StaticBindedButton {
  DebugPanelButtonAttribute attribute;
  StaticMethod info = nullptr;
  std::string methodName;
};

class DebugPanelStaticBinder {
 public:
  // Adds a function to the catalogue the settings' method list is resolved against.
  static bool Catalogue(const std::string& typeAndAssembly, const std::string& method, StaticMethod function,
                        DebugPanelButtonAttribute attribute);
  // Resolves the settings' list (unknown entries are logged and skipped).
  static void Init_Build();
  // The buttons bound to panelName, else those bound without a panel name, else none.
  static std::vector<StaticBindedButton> GetBindingsForPanel(const std::string& panelName);
};

}  // namespace corvane::Core::Runtime::Debugging::Binding

#define DEBUG_PANEL_BUTTON_CONCAT_INNER(a, b) a##b
#define DEBUG_PANEL_BUTTON_CONCAT(a, b) DEBUG_PANEL_BUTTON_CONCAT_INNER(a, b)
// DEBUG_PANEL_BUTTON("My.Type,MyAssembly", "Method", &My::Method, DebugPanelButtonAttribute("Tab", "a/b"));
#define DEBUG_PANEL_BUTTON(TypeAndAssembly, Method, Function, Attribute)                              \
  static const bool DEBUG_PANEL_BUTTON_CONCAT(debug_panel_button_, __COUNTER__) =                     \
      ::corvane::Core::Runtime::Debugging::Binding::DebugPanelStaticBinder::Catalogue(TypeAndAssembly, \
                                                                                        Method, Function, Attribute)
