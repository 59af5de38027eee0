// Fills a debug panel through its begin/end group protocol. Group and TabGroup are scopes that
// open a group and close it when they end.
#pragma once

#include <string>

#include "debug/group_element.h"
#include "engine/component.h"

namespace corvane::Core::Runtime::Debugging {

class DebugPanel;

class ContentProvider : public engine::Component {
 public:
  virtual void PopulateContent(DebugPanel& panel) { (void)panel; }

  class Group {
   public:
    Group(DebugPanel& panel, GroupOptions options, const std::string& groupName, bool expanded);
    Group(DebugPanel& panel, GroupOptions options, bool expanded);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    DebugPanel& _panel;
  };

  // Opens a tab group; when it ends, the main tab is current again.
  class TabGroup {
   public:
    TabGroup(DebugPanel& panel, const std::string& tabName);
    ~TabGroup();
    TabGroup(const TabGroup&) = delete;
    TabGroup& operator=(const TabGroup&) = delete;

   private:
    DebugPanel& _panel;
  };
};

}  // namespace corvane::Core::Runtime::Debugging
