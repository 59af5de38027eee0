// The console tab's content: a list view over the logger's entries and a "Clear" button.
#pragma once

#include "debug/element.h"
#include "debug/logger.h"
#include "engine/object.h"

namespace corvane::Core::Runtime::Debugging {

class ConsoleElement : public Element {
 public:
  explicit ConsoleElement(Logger* logger);
  ~ConsoleElement() override;
  ListView* List() const { return _listView; }
  Logger* GetLogger() const { return _logger.Get(); }

 private:
  void OnLogUpdate() { _listView->Refresh(); }

  engine::Ref<Logger> _logger;
  ListView* _listView = nullptr;
};

}  // namespace corvane::Core::Runtime::Debugging
