// A world-canvas widget that shows one line of text (a price tag, a tutorial arrow). Areas
// below the UI library set the text of the widgets they are handed through this contract.
#pragma once

#include <string>

namespace Game::Scripts::Runtime::UI {

class ITextWidget {
 public:
  virtual ~ITextWidget() = default;
  virtual void SetWidgetText(const std::string& text) = 0;
};

}  // namespace Game::Scripts::Runtime::UI
