/*
 * Ties the panel's begin and end calls to C++ scopes, so that a group is closed even on an early
 * return or an exception. Scopes end in reverse order, which matches the panel's stack of open
 * groups.
 */
#include "debug/content_provider.h"

#include "debug/debug_panel.h"

namespace corvane::Core::Runtime::Debugging {

ContentProvider::Group::Group(DebugPanel& panel, GroupOptions options, const std::string& groupName, bool expanded)
    : _panel(panel) {
  _panel.BeginGroup(options, groupName, expanded);
}
ContentProvider::Group::Group(DebugPanel& panel, GroupOptions options, bool expanded) : _panel(panel) {
  _panel.BeginGroup(options, expanded);
}
ContentProvider::Group::~Group() { _panel.EndGroup(); }

ContentProvider::TabGroup::TabGroup(DebugPanel& panel, const std::string& tabName) : _panel(panel) {
  _panel.BeginTabGroup(tabName);
}
ContentProvider::TabGroup::~TabGroup() { _panel.EndTabGroup(); }

}  // namespace corvane::Core::Runtime::Debugging
