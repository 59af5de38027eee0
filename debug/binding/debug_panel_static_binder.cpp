/*
 * Turns function names from the settings into buttons grouped by panel name. Functions enter the
 * catalogue during static initialisation; Init_Build, hooked to the types-loaded phase, looks the
 * listed names up there and fills the per-panel map, which GetBindingsForPanel then reads. A
 * catalogued function that the settings do not list is never bound.
 */
#include <map>
#include <utility>

#include "debug/binding/debug_panel_button_attribute.h"
#include "debug/binding/debug_panel_project_settings.h"
#include "engine/log.h"
#include "engine/startup.h"
#include "engine/statics.h"
#include "engine/type_registration.h"

namespace corvane::Core::Runtime::Debugging::Binding {
namespace {
struct CatalogueEntry {
  StaticMethod function;
  DebugPanelButtonAttribute attribute;
};
// Filled at static initialisation, so it is never reset.
std::map<std::pair<std::string, std::string>, CatalogueEntry>& TheCatalogue() {
  // Constructed on first use, so a registration in another source file can run before this file's
  // own statics are initialised.
  static std::map<std::pair<std::string, std::string>, CatalogueEntry> catalogue;
  return catalogue;
}
struct Bindings {
  // Keyed by the attribute's panel name; the empty key holds the buttons that name no panel.
  std::map<std::string, std::vector<StaticBindedButton>> _panelToAttributes;
};
Bindings& B() { return engine::StaticState<Bindings>(); }

const bool g_hook = engine::Startup::Register(engine::StartupPhase::TypesLoaded, "DebugPanelStaticBinder.Init_Build",
                                              [] { DebugPanelStaticBinder::Init_Build(); });
}  // namespace

std::vector<std::string> DebugPanelButtonAttribute::Split(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // "a//b" gives "a" and "b". The last segment ends at path.size(), and start then moves past it,
  // which ends the loop; an empty path gives no segments.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

DebugPanelButtonAttribute::DebugPanelButtonAttribute(const std::string& path_) : path(Split(path_)) {}
DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string tab_, const std::string& path_)
    : tab(std::move(tab_)), path(Split(path_)) {}
DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string debugPanelName_, std::string tab_,
                                                     const std::string& path_)
    : debugPanelName(std::move(debugPanelName_)), tab(std::move(tab_)), path(Split(path_)) {}

namespace {
// Groups {"a", "b"} and button "c" give "a/b/c", which the constructor splits again, so a slash
// inside a group name opens a further level.
std::string Join(const std::vector<std::string>& groups, const std::string& buttonName) {
  std::string out;
  for (const std::string& g : groups) out += g + "/";
  return out + buttonName;
}
}  // namespace

DebugPanelButtonAttribute::DebugPanelButtonAttribute(const std::vector<std::string>& groups,
                                                     const std::string& buttonName)
    : DebugPanelButtonAttribute(Join(groups, buttonName)) {}
DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string tabName, const std::vector<std::string>& groups,
                                                     const std::string& buttonName)
    : DebugPanelButtonAttribute(std::move(tabName), Join(groups, buttonName)) {}
DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string debugPanelName_, std::string tabName,
                                                     const std::vector<std::string>& groups,
                                                     const std::string& buttonName)
    : DebugPanelButtonAttribute(std::move(debugPanelName_), std::move(tabName), Join(groups, buttonName)) {}

bool DebugPanelStaticBinder::Catalogue(const std::string& typeAndAssembly, const std::string& method,
                                       StaticMethod function, DebugPanelButtonAttribute attribute) {
  // A second registration under the same pair of names replaces the first. The constant true
  // exists so that the call can initialise a static variable.
  TheCatalogue()[{typeAndAssembly, method}] = {function, std::move(attribute)};
  return true;
}

void DebugPanelStaticBinder::Init_Build() {
  // Cleared before the settings are checked, so a run without settings leaves no bindings from an
  // earlier one.
  B()._panelToAttributes.clear();
  auto* settings = DebugPanelProjectSettings::Get();
  if (!settings) return;
  for (const SerializableMethodInfo& info : settings->StaticBindedMethods()) {
    // The key must match the registered text exactly: type, comma, assembly, with no space.
    auto it = TheCatalogue().find({info.type + "," + info.assembly, info.method});
    if (it == TheCatalogue().end()) {
      engine::Log::Error("Debug panel: no static method " + info.method + " of " + info.type + "," + info.assembly);
      continue;
    }
    B()._panelToAttributes[it->second.attribute.debugPanelName].push_back(
        {it->second.attribute, it->second.function, info.method});
  }
}

std::vector<StaticBindedButton> DebugPanelStaticBinder::GetBindingsForPanel(const std::string& panelName) {
  auto& map = B()._panelToAttributes;
  // The unnamed buttons are a fallback and are not merged in: a panel with one button of its own
  // gets only that one.
  if (auto it = map.find(panelName); it != map.end()) return it->second;
  if (auto it = map.find(""); it != map.end()) return it->second;
  return {};
}

ENGINE_REGISTER_TYPE(DebugPanelProjectSettings, "DebugPanelProjectSettings");

}  // namespace corvane::Core::Runtime::Debugging::Binding
