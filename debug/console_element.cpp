/*
 * Shows the logger's entries and refreshes the list when the logger reports an update. The
 * callbacks hold a Ref and test it, so a missing logger gives an empty list and a Clear button
 * that does nothing.
 */
#include "debug/console_element.h"

#include "debug/style_classes.h"

namespace corvane::Core::Runtime::Debugging {

ConsoleElement::ConsoleElement(Logger* logger) : Element("Console"), _logger(logger) {
  AddClass(StyleClasses::console);
  engine::Ref<Logger> ref = _logger;
  _listView = Add(std::make_unique<ListView>([ref]() -> const std::vector<std::string>& {
    // Static because the getter returns a reference, which must outlive the call.
    static const std::vector<std::string> none;
    return ref ? ref->Logs() : none;
  }));
  Add(std::make_unique<Button>("Clear", [ref] {
        if (ref) ref->Clear();
      }, "ClearButton"));
  if (logger) logger->onLogUpdate.Add<&ConsoleElement::OnLogUpdate>(this);
}

ConsoleElement::~ConsoleElement() {
  if (Logger* logger = _logger.Get()) logger->onLogUpdate.Remove<&ConsoleElement::OnLogUpdate>(this);
}

}  // namespace corvane::Core::Runtime::Debugging
