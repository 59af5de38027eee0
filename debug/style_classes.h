// The style class names the panel's style sheets style, and showing or hiding by class.
#pragma once

namespace corvane::Core::Runtime::Debugging {

// Keeps the style class strings in one place, with two helpers that switch visibility through the
// class list; the forward declaration is enough because elements are only passed by reference.
class Element;

struct StyleClasses {
  static constexpr const char* horizontalGroup = "debug-panel-horizontal";
  static constexpr const char* verticalGroup = "debug-panel-vertical";
  static constexpr const char* button = "debug-panel-button";
  static constexpr const char* toggle = "debug-panel-toggle";
  static constexpr const char* dropdown = "debug-panel-dropdown";
  static constexpr const char* group = "debug-panel-group";
  static constexpr const char* expander = "debug-panel-group-expander";
  static constexpr const char* tab = "debug-panel-tab";
  static constexpr const char* selectedTab = "debug-panel-selected-tab";
  // Inherited in effect: an element carrying this class hides its descendants too.
  static constexpr const char* hidden = "hidden";
  static constexpr const char* console = "debug-panel-console";
  static constexpr const char* borderless = "borderless";

  static void SetHidden(Element& element, bool isHidden);
  // Looks at the element's own class only, so a child of a hidden ancestor stays invisible either
  // way.
  static void ToggleHidden(Element& element);
};

}  // namespace corvane::Core::Runtime::Debugging
