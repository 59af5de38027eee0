/*
 * Shows or hides an element by removing or adding one style class, so the class list itself holds
 * the state.
 */
#include "debug/style_classes.h"

#include "debug/element.h"

namespace corvane::Core::Runtime::Debugging {

void StyleClasses::SetHidden(Element& element, bool isHidden) {
  if (isHidden)
    element.AddClass(hidden);
  else
    element.RemoveClass(hidden);
}

void StyleClasses::ToggleHidden(Element& element) { SetHidden(element, !element.HasClass(hidden)); }

}  // namespace corvane::Core::Runtime::Debugging
